#include "gamedata/demo/world.h"

#include <algorithm>
#include <array>
#include <numeric>

#include "world/campaign_state.h"
#include "world/reports.h"
#include "world/report_rows.h"
#include "gamedata/demo/campaign_start.h"
#include "gamedata/demo/map_picture.h"
#include "gamedata/font_builder.h"
#include "provinces/army_picker.h"

namespace gamedata {

namespace {

void word_table(ImageBuilder& image, uint16_t off, std::initializer_list<const char*> words) {
  int i = 0;
  for (const char* w : words) image.u16(static_cast<uint16_t>(off + 2 * i++), image.alloc_text(w));
}

bool is_african(int p) { return p >= 22 && p <= 26; }
bool is_barbarian(int p) { return p == 3 || p == 7 || p == 8; }

uint8_t start_status(int p) {
  if (p == kDemoRome) return 4;
  if (p == kDemoEtruria) return 2;
  if (p == kDemoCisalpina) return 1;
  return 0;
}

// Rome's mob is slow to rise; the provinces nearer Rome hold longer than the
// frontier.
int start_revolt_margin(int p, const MapGeometry& g) {
  if (p == kDemoRome) return 60;
  return std::max(15, 45 - 5 * g.distance_home[static_cast<size_t>(p)]);
}

// The caps of a province's own men, which are also the men of a horde raised
// there and the most its hordes regrow to.
constexpr int16_t troops_a_max(int p) { return static_cast<int16_t>(800 + (p * 29 % 7) * 200); }
constexpr int16_t troops_b_max(int p) { return static_cast<int16_t>(100 + (p * 17 % 5) * 50); }

void write_provinces(ImageBuilder& image, const MapGeometry& g) {
  for (int p = 0; p < kWorldProvinces; ++p) {
    const Province record(p);
    auto at = [&record](uint16_t field) { return static_cast<uint16_t>(record.offset() + field); };
    const int16_t troops_a = troops_a_max(p), troops_b = troops_b_max(p);
    int16_t population_max = static_cast<int16_t>(4000 + (p * 53 % 9) * 500);
    // Rome is the richest and is taxed lightly, so that its mob stays calm
    // until an unrest event stirs it.
    uint8_t wealth = static_cast<uint8_t>(p == kDemoRome ? 80 : 20 + p * 37 % 60);
    uint8_t status = start_status(p);
    image.i16(at(Province::troops_a_max_at), troops_a);
    image.i16(at(Province::troops_b_max_at), troops_b);
    image.i16(at(Province::troops_a_at), troops_a);
    image.i16(at(Province::troops_b_at), troops_b);
    image.i16(at(Province::population_at), static_cast<int16_t>(population_max * 3 / 4));
    image.i16(at(Province::population_max_at), population_max);
    image.u8(at(Province::full_tax_income_at), static_cast<uint8_t>(status * wealth / 4));
    image.u8(at(Province::terrain_at), is_african(p) ? 1 : 0);
    image.u8(at(Province::troop_training_at), static_cast<uint8_t>(20 + p * 13 % 50));
    image.u8(at(Province::steadiness_at), static_cast<uint8_t>(30 + p * 7 % 40));
    image.u8(at(Province::kind1_troops_at), is_barbarian(p) ? 50 : 0);
    image.u8(at(Province::revolt_margin_at), static_cast<uint8_t>(start_revolt_margin(p, g)));
    image.u8(at(Province::unrest_at), status ? 5 : 20);
    image.u8(at(Province::wealth_at), wealth);
    image.u8(at(Province::loyalty_at), status ? 40 : 20);  // until the first end of turn
    uint8_t tax_rate = p == kDemoRome ? 1 : kDemoStartTaxRate;
    image.u8(at(Province::tax_income_at), static_cast<uint8_t>((status * wealth) >> (tax_rate == 1 ? 4 : 3)));
    image.u8(at(Province::tax_rate_at), tax_rate);
    image.u8(at(Province::tax_tolerance_at), 2);
    image.u8(at(Province::treasure_at), static_cast<uint8_t>(20 + p));
    image.u8(at(Province::status_at), status);
    image.u8(at(Province::foe_style_at), static_cast<uint8_t>(p % 4));
    image.u8(at(Province::revolted_at), 0);
    image.u8(at(Province::legion_counter_at), p == kDemoRome ? 3 : 0);  // Rome raised I..III
    image.u8(at(Province::turns_since_status_change_at), 0);
    image.u8(at(Province::distance_home_at), g.distance_home[static_cast<size_t>(p)]);
    image.u8(at(kProvinceSize - 1), 0);  // the record's last byte is unused
  }
}

struct ArmyStart {
  int16_t troops_a, troops_b;
  uint8_t number, training, position, type, general, fleet;
};

void write_armies_and_generals(ImageBuilder& image) {
  constexpr int kMareTyrrhenum = 30;
  const ArmyStart legions[] = {
      {3000, 400, 1, 40, kDemoRome, 0, 0, kNone},
      {2400, 300, 2, 30, kDemoEtruria, 1, 1, kNone},
      {1800, 600, 3, 55, kMareTyrrhenum, 2, 2, 0},
  };
  for (int k = 0; k < kArmyCount; ++k) {
    const Army record(k);
    auto at = [&record](uint16_t field) { return static_cast<uint16_t>(record.offset() + field); };
    bool used = k < static_cast<int>(std::size(legions));
    ArmyStart a = used ? legions[k] : ArmyStart{0, 0, 0, 0, kNone, kNone, kNone, kNone};
    Bytes name(6, 0);
    // The name follows the numeral directly in messages and rows: "Legio II Roma".
    if (used) std::copy_n(" Roma", 5, name.begin());
    // Rome's garrison is number 0, whose numeral is empty: its name stands
    // alone after "legion " when a general takes it over, and heads its
    // battle report, so it is a word of its own.
    if (k == kGarrisonSlot) std::copy_n("Urbs", 4, name.begin());
    image.bytes(at(Army::name_at), name);
    image.i16(at(Army::troops_a_at), a.troops_a);
    image.i16(at(Army::troops_b_at), a.troops_b);
    image.u8(at(Army::number_at), a.number);
    image.u8(at(Army::training_at), a.training);
    image.u8(at(Army::position_at), a.position);
    image.u8(at(Army::type_at), a.type);
    image.u8(at(Army::turn_state_at), 0);
    image.u8(at(Army::met_kind1_at), 0);
    image.u8(at(Army::general_at), a.general);
    image.u8(at(Army::fleet_at), a.fleet);
    image.u8(at(Army::home_province_at), used ? kDemoRome : kNone);
    image.u8(at(kArmySize - 1), 0);
  }
  const char* names[kGeneralCount] = {"Scipio",  "Fabius",   "Marcellus", "Flaminius", "Aemilius", "Claudius",
                                      "Cornelius", "Sempronius", "Valerius", "Atilius", "Duilius",  "Regulus",
                                      "Metellus", "Marius",   "Sulla",     "Pompeius",  "Crassus",  "Lucullus",
                                      "Agrippa",  "Varus",    "Drusus",    "Germanicus", "Corbulo", "Vespasian"};
  for (int g = 0; g < kGeneralCount; ++g) {
    const General record(g);
    auto at = [&record](uint16_t field) { return static_cast<uint16_t>(record.offset() + field); };
    image.u16(at(General::name_at), image.alloc_text(names[g]));
    // Radii in battle cells: the morale a general lends, and how far his orders reach.
    image.u8(at(General::morale_radius_at), static_cast<uint8_t>(4 + g % 4));
    image.u8(at(General::command_radius_at), static_cast<uint8_t>(12 + g % 5));
    image.u8(at(General::status_at), g < 3 ? kGeneralCommanding : kGeneralFree);
    image.u8(at(kGeneralSize - 1), 0);
  }
  for (int t = 0; t < 3; ++t) {
    image.i16(static_cast<uint16_t>(kArmyCapA + 2 * t), static_cast<int16_t>(3000 + 1000 * t));
    image.i16(static_cast<uint16_t>(kArmyCapB + 2 * t), static_cast<int16_t>(600 + 300 * t));
  }
}

struct FleetStart {
  uint16_t ships[3];
  uint8_t position, home, status, cargo;
};

void write_fleets_and_hordes(ImageBuilder& image) {
  const FleetStart fleets[kFleetCount] = {
      {{6, 2, 0}, 30, kDemoRome, 0, 2},       // Mare Tyrrhenum, carrying legion III
      {{4, 0, 1}, 32, kDemoCisalpina, 0, kNone},  // Mare Hadriaticum
      {{0, 0, 0}, kNone, kNone, kNone, kNone},
      {{0, 8, 0}, 31, 24, 0, kNone},          // Africa's fleet in the Mare Africum
      {{0, 0, 10}, 35, 26, 0, kNone},         // Aegyptus's in the Mare Libycum
      {{6, 0, 0}, 28, 22, 0, kNone},          // Mauretania's in the Mare Balearicum
      {{0, 0, 0}, kNone, kNone, kNone, kNone},
  };
  const uint8_t capacity[3] = {60, 120, 200};
  for (int t = 0; t < 3; ++t) image.u8(static_cast<uint16_t>(kShipCapacity + t), capacity[t]);
  for (int f = 0; f < kFleetCount; ++f) {
    const Fleet record(f);
    auto at = [&record](uint16_t field) { return static_cast<uint16_t>(record.offset() + field); };
    const FleetStart& s = fleets[f];
    uint32_t ships = 0, men = 0;
    for (int t = 0; t < 3; ++t) {
      image.u16(at(Fleet::ships_at + 2 * t), s.ships[t]);
      ships += s.ships[t];
      men += s.ships[t] * capacity[t];
    }
    image.u8(at(Fleet::position_at), s.position);
    image.u8(at(Fleet::home_at), s.home);
    image.u8(at(Fleet::status_at), s.status);
    image.u8(at(Fleet::cargo_at), s.cargo);
    image.u8(at(Fleet::men_per_ship_at), static_cast<uint8_t>(ships ? men / ships : 0));
    image.u8(at(kFleetSize - 1), 0);
  }
  word_table(image, kFleetNames, {"Misenum", "Ravenna", "Ostia", "Punica", "Aegypta", "Maura"});
  // Enemy fleets 3..5 re-arm with these ship types and counts.
  for (int k = 0; k < 3; ++k) {
    image.u16(static_cast<uint16_t>(kEnemyFleetShipType + 2 * k), static_cast<uint16_t>((k + 1) % 3));
    image.u16(static_cast<uint16_t>(kEnemyFleetFullCount + 2 * k), static_cast<uint16_t>(8 + 2 * k));
  }

  struct HordeStart {
    uint8_t mode, position;
    uint16_t home;
    int16_t troops_b, troops_a, alive;
  };
  // Three moves from the starting provinces at the least, so that a player who
  // sees them coming has the turns to meet them. A raiding horde is no larger
  // than its home's caps, which it regrows to at each end of turn: the two
  // marching on Rome set out at full strength, as a horde raised at home does.
  constexpr int kGermania = 3, kScythia = 8, kCorsica = 17;
  const HordeStart hordes[kHordeCount] = {
      {0, kGermania, kGermania, troops_b_max(kGermania), troops_a_max(kGermania), -1},  // marching through Gallia
      {2, kScythia, kScythia, troops_b_max(kScythia), troops_a_max(kScythia), -1},      // marching on Rome
      {1, 11, kCorsica, 100, 900, -1},  // raiding the Baleares, a sea away from legion III's fleet
      {}, {}, {}, {}, {}, {}, {}, {},
      {0, 31, 24, 0, 400, -1},   // crews of the enemy fleets 3..5
      {0, 35, 26, 0, 500, -1},
      {0, 28, 22, 0, 300, -1},
  };
  for (int h = 0; h < kHordeCount; ++h) {
    const Horde record(h);
    auto at = [&record](uint16_t field) { return static_cast<uint16_t>(record.offset() + field); };
    const HordeStart& s = hordes[h];
    bool alive = s.alive != 0;
    image.u8(at(Horde::mode_at), s.mode);
    image.u8(at(Horde::position_at), alive ? s.position : kNone);
    image.u16(at(Horde::home_at), s.home);
    image.i16(at(Horde::troops_b_at), s.troops_b);
    image.i16(at(Horde::troops_a_at), s.troops_a);
    image.i16(at(Horde::alive_at), s.alive);
    image.u8(at(Horde::kind1_troops_at), alive && s.home < kWorldProvinces && is_barbarian(s.home) ? 50 : 0);
    image.u8(at(Horde::steadiness_at), 40);
    image.u8(at(Horde::training_at), 30);
    image.u8(at(kHordeSize - 1), 0);
  }
}

// The rank thresholds and titles belong to the rules (demo_rules).
void write_words(ImageBuilder& image) {
  for (int p = 0; p < kWorldPositions; ++p)
    image.u16(static_cast<uint16_t>(kNameTable + 2 * p), image.alloc_text(kWorldPositionsLayout[static_cast<size_t>(p)].name));
  // Not Roman, then the grades: a conquest gives the first, an alliance the
  // second, and each upgrade the next. Every word keeps clear of the mood
  // column of the province report.
  word_table(image, kStatusWords, {"Free", "Subdued", "Allied", "Trusted", "Roman"});
  word_table(image, kMoodWords, {"Rebellious", "Restless", "Content", "Loyal"});
  word_table(image, kRatingWords, {"Raw", "Fair", "Good", "Elite"});
  word_table(image, kArmyKindWords, {"Legion", "Guard", "Horse"});
  word_table(image, kOrderStateWords, {"Ready", "Moved", "Raised"});
  write_numeral_tables(image);
}

void write_report_texts(ImageBuilder& image, const MapGeometry& g) {
  image.text(kArmyReportTitle, "LEGIONS OF ROME - ");
  image.text(kArmyReportHeadings, "FOOT   HORSE     WHERE     ORDERS");
  image.text(kGeneralAppointedText, " takes command of legion ");
  image.text(kProvinceReportTitle, "THE PROVINCES OF ROME");
  const std::pair<const char*, int16_t> columns[kProvinceReportColumnCount] = {
      {"PROVINCE", 30}, {"STATUS  MOOD", 96}, {"PEOPLE", 186}, {"TAX", 258}};
  for (int i = 0; i < kProvinceReportColumnCount; ++i) {
    image.u16(static_cast<uint16_t>(kProvinceReportColumns + 4 * i), image.alloc_text(columns[i].first));
    image.i16(static_cast<uint16_t>(kProvinceReportColumns + 4 * i + 2), columns[i].second);
  }
  // Nearest to Rome first.
  std::array<uint8_t, kWorldProvinces> order;
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(),
                   [&g](uint8_t a, uint8_t b) { return g.distance_home[a] < g.distance_home[b]; });
  image.bytes(kProvinceReportOrder, order.data(), order.size());
  image.text(kNoCargoText, "--");
}

void write_army_picker(ImageBuilder& image) {
  image.text(kArmyPanelTitle, "FOOT   HORSE   TRAINING   ORDERS");
  image.text(kArmyPickTitle, "CHOOSE A LEGION");
  image.text(kLegionHasActedText, "That legion has acted this year.");
  image.text(kNoLegionReadyText, "No legion here is ready.");
  // The box at the top of the screen; its bottom and item count are set
  // before each use. Item rows follow the titled list in the text font.
  const int h = demo_text_font().height, top = h + 7;
  uint16_t items = image.alloc(12 * kArmyPickRows);
  uint16_t empty = image.alloc_text("");
  for (int i = 0; i < kArmyPickRows; ++i) {
    auto at = [items, i](int field) { return static_cast<uint16_t>(items + 12 * i + field); };
    int y0 = top + h + 2 + i * (h + 2);
    image.u16(at(0), empty);
    image.u8(at(2), static_cast<uint8_t>('1' + i));
    image.u8(at(3), 0);
    image.i16(at(4), 4);
    image.i16(at(6), static_cast<int16_t>(y0));
    image.i16(at(8), 310);
    image.i16(at(10), static_cast<int16_t>(y0 + h + 1));
  }
  image.i16(kArmyPickMenu, 2);
  image.i16(kArmyPickMenu + 2, 0);
  image.i16(kArmyPickMenu + 4, 317);
  image.i16(kArmyPickMenuBottom, 60);
  image.u16(kArmyPickMenu + 8, 0);  // text colour
  image.u16(kArmyPickMenu + 10, items);
  image.u16(kArmyPickMenu + 12, empty);
  image.u8(kArmyPickMenuItemCount, kArmyPickRows);
  image.u8(kArmyPickMenu + 15, 0);
  image.u8(kArmyPickMenuFrameFlags, 0);
  image.u8(kArmyPickMenuFrameFlags + 1, 0);
}

}  // namespace

void write_numeral_tables(ImageBuilder& image) {
  word_table(image, kNumeralUnits, {"", "I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX"});
  word_table(image, kNumeralTens, {"", "X", "XX", "XXX", "XL", "L", "LX", "LXX", "LXXX", "XC"});
  word_table(image, kNumeralHundreds, {"", "C", "CC", "CCC", "CD", "D", "DC", "DCC", "DCCC", "CM"});
}

void write_demo_world(ImageBuilder& image) {
  MapGeometry g = world_geometry();
  write_map_tables(image, g);
  write_provinces(image, g);
  write_armies_and_generals(image);
  write_fleets_and_hordes(image);
  write_words(image);
  write_report_texts(image, g);
  write_army_picker(image);
}

void add_map_members(ArchiveBuilder& mmap) { add_picture(mmap, kMapPictureName, world_map_picture(world_geometry()), true); }

}  // namespace gamedata
