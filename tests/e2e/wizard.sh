# Sourced by scripts/run.sh, the end-to-end tests and the shipped project's page test: runs the distribution's setup.exe on a user
# prefix under an X display and drives the Russian wizard with the UI robot, keeping a picture of
# every page; and prints what an installation left on the machine.
# The caller sets WINEPREFIX, DISPLAY, ROBOT (uirobot.exe), SHOOT (cmake/window-screenshot.sh),
# SHOTS (the picture directory), SHOT_NAME (the prefix of the pictures' names) and work (a
# scratch directory), and defines fail MESSAGE.
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d"
# The robot's arguments and the texts it prints are UTF-8.
export LC_ALL=C.UTF-8

ENGINE_DIR='C:\Program Files\Borland\Common Files\BDE'
ENGINE_KEY='HKLM\Software\Borland\Database Engine'
RECORD_KEY='HKLM\SOFTWARE\Tarvenic\Install'
WELCOME="Добро пожаловать"
COMPLETE="Установка закончена"
INCOMPLETE="Установка не завершена"
REBOOT="Перезагрузите Windows"
# The texts that the completion and the reboot pages are checked for.
COMPLETE_TEXT="Программа успешно установлена. Чтобы запустить программу, щёлкните её значок."
REBOOT_YES="Да, перезагрузить Windows сейчас"
REBOOT_NO="Нет, перезагрузить Windows позже"

# page CAPTION TEXT...: waits for the wizard page and checks that it shows each text.
page() {
  caption=$1
  shift
  wine "$ROBOT" --timeout 120 wait "$caption" list "$caption" >"$work/controls.txt" 2>&1 ||
    fail "the page \"$caption\" did not appear: $(cat "$work/controls.txt")"
  for text in "$@"; do
    grep -F -q "\"$text\"" "$work/controls.txt" || fail "\"$caption\" shows no \"$text\"; it shows:
$(cat "$work/controls.txt")"
  done
}

# shot NAME: a picture of the screen once the page is up (the robot has found it) and painted.
shot() {
  sleep 1
  mkdir -p "$SHOTS"
  "$SHOOT" "$SHOTS/$SHOT_NAME-$1.png" >/dev/null || fail "no screenshot $1"
  [ -s "$SHOTS/$SHOT_NAME-$1.png" ] || fail "the screenshot $1 is empty"
  echo "screenshot: $SHOTS/$SHOT_NAME-$1.png"
}

# press CAPTION BUTTON: presses the button and waits until the page has gone.
press() {
  wine "$ROBOT" --timeout 60 click "$1" "$2" gone "$1" >"$work/press.txt" 2>&1 ||
    fail "pressing \"$2\" on \"$1\" did not close the page: $(cat "$work/press.txt")"
}

# temp_dir: the user's temporary directory as a path of this machine.
temp_dir() {
  winepath -u "$(wine cmd /c echo %TEMP% </dev/null 2>/dev/null | tr -d '\r')" 2>/dev/null
}

# start_setup DISTRIBUTION [ARGUMENT...]: copies the distribution to C:\Downloads\BDE Setup (a
# blank in the name, as downloads have) and starts its setup.exe with the arguments; the loading
# program ends at once (unattended, -q: when the installer ends) and its status is in
# $work/setup.status, its output in $work/setup.out.
start_setup() {
  mkdir -p "$WINEPREFIX/drive_c/Downloads/BDE Setup"
  cp "$1"/* "$WINEPREFIX/drive_c/Downloads/BDE Setup/"
  shift
  # Tried twice, and said when it fails: under set -e a failed wineboot ended tests silently.
  wine wineboot </dev/null >/dev/null 2>"$work/wineboot.err" ||
    (sleep 1 && wine wineboot </dev/null >/dev/null 2>"$work/wineboot.err") ||
    fail "wineboot failed twice: $(cat "$work/wineboot.err")"
  rm -f "$work/setup.status"
  (
    wine 'C:\Downloads\BDE Setup\setup.exe' "$@" </dev/null >"$work/setup.out" 2>&1 && status=0 || status=$?
    echo "$status" >"$work/setup.status"
  ) &
}

# wait_for_setup_status: waits (at most four minutes) until setup.exe, started unattended, has
# ended and its status is in $work/setup.status.
wait_for_setup_status() {
  tries=0
  until [ -f "$work/setup.status" ]; do
    tries=$((tries + 1))
    [ $tries -lt 2400 ] || fail "setup.exe -q did not end: $(cat "$work/setup.out" 2>/dev/null)"
    sleep 0.1
  done
}

# finish_setup: waits until every process of the prefix has ended and checks that the loading
# program exited with 0.
finish_setup() {
  timeout 240 wineserver -w || fail "the installer did not end"
  [ "$(cat "$work/setup.status" 2>/dev/null)" = 0 ] ||
    fail "setup.exe exited with $(cat "$work/setup.status" 2>/dev/null): $(cat "$work/setup.out")"
}

# welcome_page: waits for the welcome page, checks its texts and buttons, and keeps its picture.
welcome_page() {
  page "$WELCOME" "Далее >" "Отмена" "Эта программа установит программное обеспечение на ваш компьютер." \
    "Чтобы продолжить установку, нажмите «Далее»."
  grep -F '"< Назад"' "$work/controls.txt" | grep -q hidden || fail "\"< Назад\" is not hidden on the welcome page"
  shot welcome
}

# install_with_robot: welcome page, Далее, the copy, the completion page, Готово.
install_with_robot() {
  welcome_page
  press "$WELCOME" "Далее >"
  page "$COMPLETE" "Готово" "$COMPLETE_TEXT"
  shot complete
  press "$COMPLETE" "Готово"
}

# cancel_with_robot: welcome page, Отмена, the failure page, Готово.
cancel_with_robot() {
  welcome_page
  press "$WELCOME" "Отмена"
  page "$INCOMPLETE" "Готово" "Программа установлена не полностью и не будет правильно работать, если её запустить."
  shot cancelled
  press "$INCOMPLETE" "Готово"
}

# file_version FILE: the FileVersion text of a program file's version resource, "-" for none.
file_version() {
  version=$(strings -el "$1" 2>/dev/null | grep -A1 -x FileVersion | sed -n 2p)
  echo "${version:--}"
}

# report_installation: the engine's files with their versions, its registry values and the
# configuration as the installed BDEADMIN.EXE reports it.
report_installation() {
  dllpath=$(wine reg query "$ENGINE_KEY" /v DLLPATH 2>/dev/null | tr -d '\r' | sed -n 's/.*DLLPATH *REG_SZ *//p')
  [ -n "$dllpath" ] || {
    echo "No database engine is installed (no DLLPATH)."
    return 0
  }
  engine=$(winepath -u "${dllpath%%;*}" 2>/dev/null)
  echo "Engine directory: ${dllpath%%;*}"
  for file in "$engine"/*; do
    printf '  %-14s %9s bytes  version %s\n' "$(basename "$file")" "$(stat -c %s "$file")" "$(file_version "$file")"
  done
  system=$(winepath -u 'C:\windows\system32' 2>/dev/null)
  for file in "$system"/BDEADMIN.CPL; do
    [ -f "$file" ] && printf 'System directory: %s, version %s\n' "$(basename "$file")" "$(file_version "$file")"
  done
  echo "Registry:"
  for key in "$ENGINE_KEY" 'HKLM\Software\Borland\BLW32'; do
    wine reg query "$key" 2>/dev/null | tr -d '\r' | sed -n 's/^    /  /p'
  done
  printf '  SQL Link drivers:'
  wine reg query "$ENGINE_KEY\\Settings\\Drivers" 2>/dev/null | tr -d '\r' | sed -n 's/.*\\Drivers\\\([^\\]*\)$/ \1/p' | tr -d '\n'
  echo
  echo "BDEADMIN.EXE reports:"
  wine "$(winepath -w "$engine/BDEADMIN.EXE")" </dev/null 2>&1 | tr -d '\r' | sed 's/^/  /'
}
