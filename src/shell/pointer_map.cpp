#include "shell/pointer_map.h"

#include <cstring>

#include "display/screen_layout.h"
#include "quiz/quiz_controller.h"
#include "shell/menus.h"

namespace arkenta {

namespace {

void add(TapKeys* out, BiosKey key, int times = 1) {
  for (int i = 0; i < times && out->count < MAX_TAP_KEYS; ++i) {
    out->keys[out->count++] = key;
  }
}

// Steps from one of n places in a ring to another, the shorter way round.
void add_steps(TapKeys* out, int from, int to, int n, BiosKey forward,
               BiosKey back) {
  const int ahead = (to - from + n) % n;
  if (ahead <= n - ahead) {
    add(out, forward, ahead);
  } else {
    add(out, back, n - ahead);
  }
}

// The part of the bar that opens menu m. The emblem at the bar's left end
// belongs to the first menu; the last reaches one cell past its title.
ScreenRect title_area(int m) {
  const int16_t next =
      m + 1 < MENU_COUNT
          ? menu_columns[m + 1]
          : static_cast<int16_t>(menu_columns[m] +
                                 std::strlen(menus_in_use->titles[m]) + 2);
  ScreenRect area = menu_title_area(menu_columns[m], next);
  if (m == 0) area.left = MENU_BAR.left;
  return area;
}

int menu_under(int x, int y) {
  for (int m = 0; m < MENU_COUNT; ++m) {
    if (contains(title_area(m), x, y)) return m;
  }
  return -1;
}

void keys_in_menu(const TapScene& s, int x, int y, TapKeys* out) {
  const int m = menu_under(x, y);
  if (m >= 0) {
    // The open menu's own title: it is open already.
    add_steps(out, s.menu, m, MENU_COUNT, KEY_RIGHT, KEY_LEFT);
    return;
  }
  const int16_t c = menu_columns[s.menu];
  const int16_t n = s.menus->counts[s.menu];
  if (!contains(pull_down_box(c, n), x, y)) {
    add(out, KEY_ESC);
    return;
  }
  // The last item whose bar begins at or above the row; the box's frame
  // above the first bar counts as the first item.
  int item = 0;
  for (int i = 1; i < n; ++i) {
    if (y >= menu_item_bar(c, static_cast<int16_t>(i)).top) item = i;
  }
  add_steps(out, s.item, item, n, KEY_DOWN, KEY_UP);
  add(out, KEY_ENTER);
}

void keys_in_question(const TapScene& s, int x, int y, TapKeys* out) {
  if (contains(MENU_BAR, x, y) || contains(MENU_BAR_LINE, x, y)) {
    add(out, KEY_ESC);
    return;
  }
  for (int slot = 0; slot < CANDIDATE_SLOTS; ++slot) {
    if (!contains(candidate_area(slot), x, y)) continue;
    if (slot == s.slot) {
      add(out, KEY_ENTER);
    } else {
      add_steps(out, s.slot, slot, CANDIDATE_SLOTS, KEY_DOWN, KEY_UP);
    }
  }
}

// The keys of the offered place under the point, if any.
bool keys_of_place(const TapScene& s, int x, int y, TapKeys* out) {
  for (int i = 0; i < s.place_count; ++i) {
    if (contains(s.places[i].area, x, y)) {
      *out = s.places[i].keys;
      return true;
    }
  }
  return false;
}

}  // namespace

TapPlace words_giving(int16_t column, int16_t row, int length, BiosKey key) {
  TapPlace place;
  place.area = words_tap_area(column, row, length);
  add(&place.keys, key);
  return place;
}

TapKeys keys_for_tap(const TapScene& scene, int x, int y) {
  TapKeys out;
  if (x < 0 || x > LAST_COLUMN || y < 0 || y > LAST_ROW) return out;
  switch (scene.screen) {
    case TAP_SCREEN_NONE:
      break;
    case TAP_SCREEN_MENU:
      keys_in_menu(scene, x, y, &out);
      break;
    case TAP_SCREEN_ANY_KEY:
      if (!keys_of_place(scene, x, y, &out)) add(&out, KEY_ENTER);
      break;
    case TAP_SCREEN_PLACES:
      keys_of_place(scene, x, y, &out);
      break;
    case TAP_SCREEN_QUESTION:
      keys_in_question(scene, x, y, &out);
      break;
    case TAP_SCREEN_FOLD_UP:
      add(&out, contains(NET_VIEW, x, y) ? char_key(' ') : KEY_ENTER);
      break;
  }
  return out;
}

TapScene current_tap_scene() {
  TapScene scene;
  switch (quiz_phase) {
    case QUIZ_IDLE:
      break;
    case QUIZ_ASKING:
      scene.screen = TAP_SCREEN_QUESTION;
      if (question_on_screen() != nullptr)
        scene.slot = question_on_screen()->selected_slot;
      return scene;
    case QUIZ_FOLDING:
    case QUIZ_EXPLAINING:
      scene.screen = TAP_SCREEN_FOLD_UP;
      return scene;
    case QUIZ_REVIEWING:
      scene.screen = TAP_SCREEN_ANY_KEY;
      return scene;
    default:
      return scene;
  }
  switch (shell_screen) {
    case SHELL_BUSY:
      break;
    case SHELL_MENU:
      scene.screen = TAP_SCREEN_MENU;
      scene.menus = menus_in_use;
      scene.menu = current_menu;
      scene.item = current_item;
      break;
    case SHELL_WAITING_FOR_KEY:
    case SHELL_PLACES_ONLY:
      scene.screen = shell_screen == SHELL_WAITING_FOR_KEY ? TAP_SCREEN_ANY_KEY
                                                           : TAP_SCREEN_PLACES;
      scene.places = offered_tap_places(&scene.place_count);
      break;
  }
  return scene;
}

bool read_tap(PointerTap tap) {
  if (keys_waiting() > 0) return false;
  const TapKeys keys = keys_for_tap(current_tap_scene(), tap.x, tap.y);
  return keys.count > 0 &&
         queue_keys(keys.keys, static_cast<size_t>(keys.count));
}

}  // namespace arkenta
