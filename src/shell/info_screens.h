// The screens that show text and wait for a key.
#pragma once

namespace arkenta {

void show_about_box();
void show_instructions();
void show_ordering_info();
void show_object_menu_notice();
void show_level_menu_notice();
void show_quiz_menu_notice();

}  // namespace arkenta
