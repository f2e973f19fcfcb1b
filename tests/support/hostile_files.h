// Files that fight back, put in the place of a game file: a FIFO, a
// directory, an unreadable file, an empty file, one byte, a sparse gigabyte.
#pragma once
#include <sys/types.h>

#include <chrono>
#include <functional>
#include <string>

#include <gtest/gtest.h>

namespace testing_support {

enum class Hostile { Fifo, Directory, Unreadable, Empty, OneByte, SparseGigabyte };
constexpr Hostile kHostileKinds[] = {Hostile::Fifo,  Hostile::Directory, Hostile::Unreadable,
                                     Hostile::Empty, Hostile::OneByte,   Hostile::SparseGigabyte};
constexpr off_t kGigabyte = off_t{1} << 30;

const char* hostile_name(Hostile kind);

// Puts a hostile file at `path`, replacing what is there. False when the
// kind cannot be made here: an unreadable file is readable to root.
bool put_hostile(const std::string& path, Hostile kind);

// Runs `body` and waits at most `limit` for it. A reader stuck on the FIFO
// at `fifo` is then released again and again (a writer comes and goes, which
// ends both a waiting open and a waiting read), so the test fails instead of
// hanging. Reading a file takes milliseconds; the default leaves room for a
// loaded machine.
::testing::AssertionResult ends_in_time(const std::string& fifo, const std::function<void()>& body,
                                        std::chrono::milliseconds limit = std::chrono::seconds(2));

}  // namespace testing_support
