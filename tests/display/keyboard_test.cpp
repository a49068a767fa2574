#include "display/keyboard.h"

#include <gtest/gtest.h>

#include "display_fixture.h"
#include "platform/bios.h"
#include "platform/scripted_host.h"

namespace arkenta::display_test {
namespace {

class Keyboard : public ::testing::Test {
 protected:
  ScriptedHost host_;
};

TEST_F(Keyboard, KeysComeBackInOrderWithFlagAndCode) {
  const struct {
    BiosKey key;
    int extended;
    uint16_t code;
  } cases[] = {
      {{false, 13}, 0, 13},   {{false, 27}, 0, 27}, {{true, 72}, 1, 72},
      {{true, 80}, 1, 80},    {{true, 75}, 1, 75},  {{true, 77}, 1, 77},
      {{true, 71}, 1, 71},    {{false, 97}, 0, 97}, {{false, 65}, 0, 65},
      {{false, 255}, 0, 255},
  };
  for (const auto& c : cases) bios_push_key(c.key);
  for (const auto& c : cases) {
    uint16_t code = 0xFFFF;
    EXPECT_EQ(read_key(&code), c.extended) << c.code;
    EXPECT_EQ(code, c.code);
  }
  EXPECT_EQ(key_ready(), 0);
}

TEST_F(Keyboard, KeyReadyLooksWithoutTaking) {
  EXPECT_EQ(key_ready(), 0);
  bios_push_key({true, 80});
  EXPECT_EQ(key_ready(), 1);
  EXPECT_EQ(key_ready(), 1);
  uint16_t code = 0;
  EXPECT_EQ(read_key(&code), 1);
  EXPECT_EQ(code, 80);
  EXPECT_EQ(key_ready(), 0);
  EXPECT_EQ(host_.wait_count(), 0);
}

TEST_F(Keyboard, ReadKeyWaitsForAKey) {
  host_.keys_at_next_wait({{false, 'x'}});
  EXPECT_EQ(key_ready(), 0);  // polling does not take the scripted step
  uint16_t code = 0;
  EXPECT_EQ(read_key(&code), 0);
  EXPECT_EQ(code, 'x');
  EXPECT_GE(host_.wait_count(), 1);
}

TEST_F(Keyboard, FlushEmptiesTheQueueWithoutWaiting) {
  flush_keyboard();
  EXPECT_EQ(host_.wait_count(), 0);
  bios_push_key({false, 13});
  bios_push_key({true, 72});
  bios_push_key({false, 'q'});
  flush_keyboard();
  EXPECT_EQ(key_ready(), 0);
  EXPECT_EQ(host_.wait_count(), 0);
  // A key pressed afterwards is read normally.
  bios_push_key({false, 27});
  uint16_t code = 0;
  EXPECT_EQ(read_key(&code), 0);
  EXPECT_EQ(code, 27);
}

}  // namespace
}  // namespace arkenta::display_test
