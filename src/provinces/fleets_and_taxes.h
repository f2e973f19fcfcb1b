// Three items of the province and Rome screen: a province's tax rate, the
// empire's tax rate, and the fleet item with its ship purchase screen.
#pragma once
#include <cstdint>

constexpr uint16_t kFleetLimit = 0x5968;     // u8[9]: player fleets allowed at each rank
constexpr uint16_t kQuantityMenu = 0x11CA;   // accept, back, one more, one less
constexpr uint16_t kShipTypeRecords = 0x11EE;  // 3 x {name[13], u8 price}
constexpr uint16_t kShipTypeSize = 14;
constexpr uint16_t kShipPriceText = 0x12DA;  // before the price
constexpr uint16_t kShipTreasuryText = 0x12E0;  // before the treasury
constexpr uint16_t kTaxRateMenu = 0x6054;
constexpr uint16_t kEmpireTaxMenu = 0x60AE;

// Messages of the fleet item.
constexpr uint16_t kNoPortText = 0x1274;
constexpr uint16_t kNoFleetsAtRankText = 0x1218;
constexpr uint16_t kEnemyFleetAtPortText = 0x128C;
constexpr uint16_t kNoFleetSlotText = 0x12B6;
constexpr uint16_t kFleetLimitText = 0x1244;

constexpr int kMaxShipsOfAType = 999;
constexpr uint32_t kPurchaseRepeatTicks = 10;

// The purchase screen's state: ships bought this visit, and whether the
// button that acted is still held (it acts again every 10 ticks).
extern uint16_t ships_bought[3];
extern uint8_t repeat_held;

// The message that refuses the fleet item of province p, or 0 when it goes on.
uint16_t fleet_item_refusal(int p);

void choose_province_tax_rate(int p);
void choose_empire_tax_rate();
// The fleet item of province p (0 is Rome): refusals, the fleet menu, the
// purchases, and a new fleet brought into use at the port.
void run_fleet_item(int p);
