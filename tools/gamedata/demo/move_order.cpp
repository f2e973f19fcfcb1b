#include "gamedata/demo/move_order.h"

#include "provinces/horde_report.h"
#include "provinces/move_order.h"

namespace gamedata {

void write_demo_move_texts(ImageBuilder& image) {
  image.text(kBoardingStayQuestion, kDemoBoardingQuestion);
  // "Raiders of Germania bar the way in Gallia.\nThe men of II Roma must fight them on land."
  // The same pieces serve a fleet, which has no numeral.
  image.u16(kHordeReportOpening, image.alloc_text("Raiders of "));
  image.u16(kHordeReportBeforePlace, image.alloc_text(" bar the way in "));
  image.u16(kHordeReportBeforeNumber, image.alloc_text(".\nThe men of "));
  image.u16(kHordeReportAfterName, image.alloc_text(" must fight them"));
  image.u16(kHordeReportInProvince, image.alloc_text(" on land."));
  image.u16(kHordeReportAtSea, image.alloc_text(" at sea."));
}

}  // namespace gamedata
