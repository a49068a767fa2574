// The keyboard buffer: first in, first out, and like the PC's it holds 15
// keys and drops the keys pressed while it is full.
#include <gtest/gtest.h>

#include "hosts/scripted_host.h"
#include "pc/bios.h"

namespace arkenta {
namespace {

TEST(BiosKeys, TheBufferHoldsFifteenKeysAndDropsTheRest) {
  ScriptedHost host;
  for (uint16_t code = 1; code <= 40; ++code) bios_push_key({false, code});
  for (uint16_t code = 1; code <= BIOS_KEY_BUFFER_SIZE; ++code) {
    ASSERT_TRUE(bios_key_waiting());
    EXPECT_EQ(bios_read_key().code, code);
  }
  EXPECT_FALSE(bios_key_waiting());
  // Room again once keys are read.
  bios_push_key({true, 72});
  ASSERT_TRUE(bios_key_waiting());
  EXPECT_EQ(bios_read_key().code, 72);
}

}  // namespace
}  // namespace arkenta
