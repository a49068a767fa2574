#!/usr/bin/env bash
# The complete edition in a real window under Xvfb: the first start asks
# who plays (PrintScreen: the box; Enter keeps "Player"), choose a solid and
# a level (PrintScreen: the check mark), practise one question, take Quiz
# Level 1 to its end (PrintScreen: the progress on the bar, then the result
# box), then in Practice hold Enter down after a wrong answer: its
# auto-repeats end no fold-up and skip no reason (PrintScreen: the reason
# still on view). Quit; the record holds the quiz and the answers.
#
#   complete_real_window_test.sh TOOLS_DIR ARKENTA RUN_DIR PNG_TOOL [ARTIFACT_DIR]
#
# RUN_DIR holds the six generated data files. Skipped (exit 77) with a
# message where Xvfb cannot start. ARTIFACT_DIR, if given, receives the
# screenshots.
set -u

# shellcheck source=../tools/xvfb_session.sh
. "$1/xvfb_session.sh"
xs_begin_program_run "$2" "$3" "$4" "${5:-}"
command -v convert >/dev/null || xs_skip "convert (ImageMagick) is not installed"

export ARKENTA_DATA_HOME="$XS_DIR/record"
xs_start_program /complete
name=$(xdotool getwindowname "$XS_WINDOW")
[ "$name" = "Arkenta Polyfoldometric v1.0" ] || xs_fail "window title '$name'"

press() {
  local k
  for k in "$@"; do
    xs_key "$k" || xs_fail "cannot send $k"
    sleep 0.3
  done
}
# Colours in a rectangle WxH+X+Y of a shot.
colours() {
  convert "$XS_DIR/$1.png" -crop "$2" +repage -format %k info:
}
expect_colours() { # shot rectangle count what
  local got
  got=$(colours "$1" "$2")
  [ "$got" = "$3" ] || xs_failed "$1 ($4): $got colours in $2, expected $3"
}

# The first start: "Who is playing?"; Enter keeps the name "Player".
sleep 0.5
xs_screenshot player_prompt
xs_expect player_prompt 88 50 1 "the player box's frame"
expect_colours player_prompt 120x14+120+62 2 "Who is playing?"
press Return
sleep 0.3

# The cell left of the Dodecahedron label (byte column 19, row 62).
MARK_CELL=8x14+152+62
PROGRESS=224x14+416+1
NET_AREA=499x332+0+18

press Right
xs_screenshot object_before
press d # Dodecahedron: the Object pull-down opens again
xs_screenshot object_marked
expect_colours object_before $MARK_CELL 1 "no mark before the choice"
expect_colours object_marked $MARK_CELL 2 "the check mark after it"
xs_expect object_marked 152 100 0 "the pull-down closes at its bottom"

press Right d # Level: Difficult
press Left Left p # Control: Practice
sleep 1.5
xs_screenshot practice
[ "$(colours practice $NET_AREA)" -ge 4 ] || xs_failed "practice: no net on view"
xs_expect practice 500 180 7 "highlight bar on the middle solid"
expect_colours practice $PROGRESS 2 "practice shows its count on the bar"
press Return
sleep 0.3
xs_screenshot practice_answer
# The message box, beside the net, brings its dark grey and white in.
[ "$(colours practice_answer $NET_AREA)" -gt "$(colours practice $NET_AREA)" ] ||
  xs_failed "no message box on the net's area"
# After a right answer the next question comes; after a wrong one the
# animation plays (the first Esc cuts it short) and the reason for the wrong
# answer waits for a key (the second). Either way, out: a last Esc in the
# menus only closes the pull-down, which opens again.
sleep 2.5
press Escape
sleep 0.5
press Escape
sleep 0.5
press Escape

press Left 1 # Quiz: Quiz Level 1
sleep 1.5
xs_screenshot quiz
expect_colours quiz $PROGRESS 2 "the progress texts on the bar"
xs_expect quiz 500 180 7 "quiz: the bar on the middle solid"
# The quiz is saved just before its result box shows: answer until then
# (ten answers, more if a slow machine let one fall into a message).
record="$ARKENTA_DATA_HOME/results.txt"
answers=0
while ! grep -q '^quiz level 1, ' "$record" 2>/dev/null; do
  [ "$answers" -lt 20 ] || xs_fail "the quiz did not end after $answers answers"
  press Return
  answers=$((answers + 1))
  sleep 0.4
  # Cuts a fold-up short; after a right answer the next question's flush
  # drops it.
  press space
  sleep 2.6
done
sleep 0.5
xs_screenshot result
xs_expect result 88 130 1 "result box frame"
xs_expect result 399 245 1 "result box bottom edge"
xs_expect result 90 132 8 "result box inside"
expect_colours result 180x14+120+138 2 "the box's title line"
expect_colours result $PROGRESS 1 "the progress is gone after the quiz"
press space
press Right # Control

# Practice again: answer until an answer is wrong (the record has one more
# wrong practice answer at once), then hold Enter down from
# two seconds after it for one second. The fold-up plays to its end and the
# reason stays until a fresh key: the chosen solid (the middle one) and the
# right one, the third slot empty.
press p
sleep 1.5
wrong=no
wrong_before=$(grep -c ', wrong, .*, practice, ' "$record")
for try in 1 2 3 4 5 6 7 8; do
  press Return
  sleep 0.5
  xs_screenshot "answer_$try"
  if [ "$(grep -c ', wrong, .*, practice, ' "$record")" -gt "$wrong_before" ]; then
    wrong=yes
    break
  fi
  sleep 2.5 # "Correct!", then the next question
done
[ "$wrong" = yes ] || xs_fail "eight answers, none wrong"
sleep 1.5
xs_focus && xdotool keydown Return && sleep 1 && xdotool keyup Return
sleep 5.5 # the fold-up's 90 frames at 20 a second, and a little more
xs_screenshot reason_held
slot() { echo "140x81+500+$((105 * $1 + 40))"; }
empty=0
for s in 0 2; do
  [ "$(colours reason_held "$(slot $s)")" = 1 ] && empty=$((empty + 1))
done
[ "$empty" = 1 ] || xs_failed "reason_held: $empty empty slots beside the chosen one, expected 1"
[ "$(colours reason_held "$(slot 1)")" -ge 3 ] || xs_failed "reason_held: no chosen solid"
# Space holds the reason: the marks stop blinking and "Paused" shows beside
# the net: white where the net's area showed its blue background.
press space
sleep 0.5
xs_screenshot reason_paused
sleep 0.6
xs_screenshot reason_still
same=$(compare -metric AE "$XS_DIR/reason_paused.png" "$XS_DIR/reason_still.png" null: 2>&1)
[ "$same" = 0 ] || xs_failed "the paused reason still blinks ($same pixels change)"
only() { # shot colour: that colour white, all else black, in the net's area
  convert "$XS_DIR/$1.png" -crop "$NET_AREA" +repage -fill black +opaque "$2" \
    -fill white -opaque "$2" "$XS_DIR/$1.only.png"
}
only reason_held '#0000AA'
only reason_paused '#FFFFFF'
paused_pixels=$(convert "$XS_DIR/reason_held.only.png" \
  "$XS_DIR/reason_paused.only.png" -compose multiply -composite \
  -format '%[fx:round(mean*w*h)]' info:)
[ "$paused_pixels" -gt 40 ] ||
  xs_failed "reason_paused: no Paused beside the net ($paused_pixels pixels)"
press space # blinking again
press Escape # a fresh key ends the reason
sleep 0.5
xs_screenshot after_reason
xs_expect after_reason 500 290 7 "the second chance: the bar off the middle solid answered, on the bottom one"
xs_expect after_reason 500 180 8 "the second chance: no bar on the solid answered"
press Escape # out of Practice
sleep 0.3
xs_quit_program

[ -f "$record" ] || xs_fail "no record at $record"
grep -qE '^quiz level 1, [0-9]+ of 10 right, ' "$record" ||
  xs_failed "the record holds no Quiz Level 1: $(cat "$record")"
grep -q '^practice dodecahedron difficult, 1 answered, ' "$record" ||
  xs_failed "the record holds no practice: $(cat "$record")"
head -n 1 "$record" | grep -qx 'arkenta results 2' ||
  xs_failed "the record is not of version 2: $(head -n 1 "$record")"
grep -qE '^answer .*, chose [BC], wrong, .*, practice, player Player$' "$record" ||
  xs_failed "the record holds no wrong practice answer: $(cat "$record")"
xs_pass "player, marks, practice, Quiz Level 1 with progress and result, a held Enter, Quit, record"
