// Small stand-ins for the demo's sprite sets, for the bodies that do not fuzz
// the sets themselves: drawing the demo's big pictures in every frame took
// nearly all of an input's time.
#pragma once
#include <initializer_list>
#include <string_view>

#include "engine/archive.h"

// Opens `small` with, under each of `names`, a set of as many frames as the
// set of that name in `demo`, each a few drawn pixels around its hot spot.
bool open_small_stand_ins(Archive& small, const Archive& demo, std::initializer_list<std::string_view> names);
