// The texts of the strategic map loop: the Q key's question, the message of a
// lost empire, the fleet panel and the notices of the map's objects.
#pragma once
#include "gamedata/image_builder.h"

namespace gamedata {

constexpr const char* kDemoQuitKeyQuestion = "QUIT NOW?";
constexpr const char* kDemoEmpireLost = "ROME HAS FALLEN.\nNO PROVINCE IS LEFT TO YOU.";
constexpr const char* kDemoHordeBefore = "RAIDERS FROM ";
constexpr const char* kDemoHordeAfter = " IN ";
constexpr const char* kDemoEnemyFleetAfter = " IN ";

void write_demo_loop_texts(ImageBuilder& image);

}  // namespace gamedata
