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
  // menu names them), the legion aboard, the orders.
  image.text(kFleetTableHeader, "LIGHT   MEDIUM   HEAVY   LEGION ORDERS");
  image.text(kHordeNoticeBefore, kDemoHordeBefore);
  image.text(kHordeNoticeAfter, kDemoHordeAfter);
  image.text(kEnemyFleetNoticeAfter, kDemoEnemyFleetAfter);
}

}  // namespace gamedata
