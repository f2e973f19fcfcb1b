#include "gamedata/demo/campaign_loop.h"

#include "campaign/fleet_panel.h"
#include "campaign/map_object_info.h"

namespace gamedata {

namespace {

constexpr uint16_t kQuitKeyQuestion = 0x0172;
constexpr uint16_t kEmpireLost = 0x017F;

}  // namespace

void write_demo_loop_texts(ImageBuilder& image) {
  image.text(kQuitKeyQuestion, kDemoQuitKeyQuestion);
  image.text(kEmpireLost, kDemoEmpireLost);
  image.text(kFleetPanelTitle, "FLEETS - ");
  // Columns of the fleet rows: ships of the three types (named as the fleet
  // menu names them), the army aboard, the orders. The line starts at column
  // 80 and its spaces set each word over its figures: the counts end at
  // columns 104, 162 and 216, and so do MEDIUM and HEAVY (LIGHT a little
  // later, as the line starts there); ARMY stands centred on 256 as the
  // army's numeral does, and ORDERS over every order word centred on 295,
  // ending two columns before the box's frame.
  image.text(kFleetTableHeader, "LIGHT     MEDIUM      HEAVY       ARMY  ORDERS");
  image.text(kHordeNoticeBefore, kDemoHordeBefore);
  image.text(kHordeNoticeAfter, kDemoHordeAfter);
  image.text(kEnemyFleetNoticeAfter, kDemoEnemyFleetAfter);
}

}  // namespace gamedata
