/*
 * Checks key reading through the BIOS queue: keys come out in the order pushed, polling leaves
 * them there, reading waits when there are none, and flushing drops them all. The host's wait
 * count tells calls that return at once from those that wait.
 */
#include "display/keyboard.h"

#include <gtest/gtest.h>

#include "display_fixture.h"
#include "hosts/scripted_host.h"
#include "pc/bios.h"

namespace arkenta::display_test {
namespace {

// Each test gets a host of its own, so wait counts start from zero; no graphics mode is needed.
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
      {KEY_ENTER, 0, CHAR_ENTER}, {KEY_ESC, 0, CHAR_ESCAPE},
      {KEY_UP, 1, SCAN_UP},       {KEY_DOWN, 1, SCAN_DOWN},
      {KEY_LEFT, 1, SCAN_LEFT},   {KEY_RIGHT, 1, SCAN_RIGHT},
      {KEY_HOME, 1, SCAN_HOME},   {char_key('a'), 0, 'a'},
      {char_key('A'), 0, 'A'},    {{false, 255}, 0, 255},
  };
  for (const auto& c : cases) bios_push_key(c.key);
  for (const auto& c : cases) {
    // None of the expected codes is 0xFFFF, so a read that stored nothing would show. The last
    // case also checks that 255 comes back as 255, not sign-extended.
    uint16_t code = 0xFFFF;
    EXPECT_EQ(read_key(&code), c.extended) << c.code;
    EXPECT_EQ(code, c.code);
  }
  EXPECT_EQ(key_ready(), 0);
}

TEST_F(Keyboard, KeyReadyLooksWithoutTaking) {
  EXPECT_EQ(key_ready(), 0);
  bios_push_key(KEY_DOWN);
  EXPECT_EQ(key_ready(), 1);
  EXPECT_EQ(key_ready(), 1);
  uint16_t code = 0;
  EXPECT_EQ(read_key(&code), 1);
  EXPECT_EQ(code, SCAN_DOWN);
  EXPECT_EQ(key_ready(), 0);
  // Neither polling nor reading a key already queued may wait.
  EXPECT_EQ(host_.wait_count(), 0);
}

TEST_F(Keyboard, ReadKeyWaitsForAKey) {
  host_.keys_at_next_wait({char_key('x')});
  EXPECT_EQ(key_ready(), 0);  // polling does not take the scripted step
  uint16_t code = 0;
  EXPECT_EQ(read_key(&code), 0);
  EXPECT_EQ(code, 'x');
  EXPECT_GE(host_.wait_count(), 1);
}

TEST_F(Keyboard, FlushEmptiesTheQueueWithoutWaiting) {
  // With nothing queued, a flush must return instead of waiting for a key to drop.
  flush_keyboard();
  EXPECT_EQ(host_.wait_count(), 0);
  bios_push_key(KEY_ENTER);
  bios_push_key(KEY_UP);
  bios_push_key(char_key('q'));
  flush_keyboard();
  EXPECT_EQ(key_ready(), 0);
  EXPECT_EQ(host_.wait_count(), 0);
  // A key pressed afterwards is read normally.
  bios_push_key(KEY_ESC);
  uint16_t code = 0;
  EXPECT_EQ(read_key(&code), 0);
  EXPECT_EQ(code, CHAR_ESCAPE);
}

}  // namespace
}  // namespace arkenta::display_test
