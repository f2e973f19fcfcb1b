// Stage 4 of the end of turn: raider hordes move, fight, spawn and regrow, and
// enemy fleets regrow.
#pragma once
#include <cstddef>
#include <cstdint>

#include "campaign/end_of_turn_callouts.h"

// Hordes act only from this turn on (the counter before its increment).
constexpr uint16_t kFirstHordeTurn = 5;

// Tables of the game data.
constexpr uint16_t kSpawnWeights = 0x3D2E;    // u8[5][7]: by era, % weight of spawn slots 0..6
constexpr int kSpawnEras = 5;
constexpr int kSpawnWeightSlots = 7;
constexpr uint16_t kRaiderChance = 0x3D52;    // u8[6]: % by Roman provinces / 5
constexpr int kRaiderChanceRows = 6;
constexpr uint16_t kSpawnProvince = 0x3D58;   // u8[8]: where spawn slot 0..7 appears
constexpr uint16_t kSpawnHome = 0x3D60;       // u8[8]: its home
constexpr int kSpawnSlots = 8;

// Inline texts: Rome attacked (before and after the horde's name), and a fleet
// lost for want of a safe sea to fall back to.
constexpr uint16_t kRomeAttackedText1 = 0x3D9D;
constexpr uint16_t kRomeAttackedText2 = 0x3DB4;
constexpr uint16_t kFleetCutOffText = 0x3DCE;
constexpr size_t kRomeAttackedLimit = 159;

constexpr int kRaiderHordeCount = 11;   // slots 11..13 crew the enemy fleets
constexpr int kFirstRaiderSlot = 7;     // spawn_raider's slots 7..10
constexpr int kFirstEnemyFleet = 3;     // enemy fleets 3..5 ...
constexpr int kEnemyFleetCrewOffset = 8;  // ... crewed by horde slots 11..13
constexpr int16_t kCrewCeiling = 8000;

void run_hordes_and_enemy_fleets(const EndOfTurnCallouts& callouts);

// The parts of the stage, in the order it runs them.
void move_hordes(const EndOfTurnCallouts& callouts);
void spawn_hordes();
void regrow_hordes_and_enemy_fleets();

// Fills the first free raider slot 7..10 with a horde in a random province
// that is not Roman.
void spawn_raider();

// Distance to Rome of map position x: a province's own, a sea's from the
// sea table.
uint8_t distance_to_rome(int position);
