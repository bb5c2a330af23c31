# Sourced by the fault scenarios after FIXTURE, SETUPARC, LOADER and robot are set: the
# distribution tests' author machine and build, and the scenarios' one test project.
: "${robot:?the scenario sets robot before it sources faults-support.sh}"
. "$(dirname "$0")/../distribution/distribution-support.sh"

# prepare_fault_project DESTDIR [INSTALL_SETTINGS [MORE_OBJECTS]]: the author's machine with the
# scenarios' project, three files a.txt, b.bin and c.txt of Group1 installed into DESTDIR and the
# bad-install page shown at a bad end; the installer takes INSTALL_SETTINGS (lines of project text)
# and the form MORE_OBJECTS.
prepare_fault_project() {
  always="    OverwriteMode = owAlways
"
  prepare_author "$(cat <<PROJECT
object Form1: TForm1
  Width = 696
  Height = 480
  Caption = 'Faults'
  object Install1: TInstall
    AutoMaximizeWindow = False
${2:-}
    PresetupFiles.Strings = (
      'C:\author\project.txt')
  end
  object BadManager: TDialogManager
    Container = Install1
    ManagerType = dmAfterBadInstall
  end
  object BadInstallationDlg: TBadInstallationDlg
    Container = Install1
    DialogManager = BadManager
  end
${3:-}
  object Group1: TInstallFileGroup
    ArchiveFileType = psContainerArchiveFile
    Container = Install1
  end
$(install_file FileA a.txt 1 "$1" "$always")
$(install_file FileB b.bin 2 "$1" "$always")
$(install_file FileC c.txt 3 "$1" "$always")
end
PROJECT
)"
}

# bad_install_page WHAT: the bad end as the user meets it first, the page "Setup incomplete" with
# its text; Finish is pressed until the page is gone (a press on a busy machine can come before
# the page takes it).
incomplete='Setup incomplete'
# The robot is asked again when it ends without a word: once in a loaded full run it exited at
# once with a failure and no output, while the page was on its way.
bad_install_page() {
  tries=0
  until wine "$robot" --timeout 90 wait "$incomplete" list "$incomplete" >"$work/page.txt" 2>&1; do
    robot_status=$?
    tries=$((tries + 1))
    [ ! -s "$work/page.txt" ] && [ $tries -lt 3 ] ||
      fail "$1: no bad-install page (the robot exited with $robot_status): $(cat "$work/page.txt")"
  done
  grep -F -q 'This software has not been properly installed' "$work/page.txt" ||
    fail "$1: the bad-install page shows: $(cat "$work/page.txt")"
  tries=0
  while :; do
    wine "$robot" --timeout 10 click "$incomplete" Finish >"$work/robot.out" 2>&1 || true
    wine "$robot" --timeout 10 gone "$incomplete" >/dev/null 2>&1 && return 0
    tries=$((tries + 1))
    [ $tries -lt 6 ] || fail "$1: Finish does not close the bad-install page: $(cat "$work/robot.out")"
  done
}

# error_box WHAT TEXT: after the page, the installer's box "Setup" saying TEXT; OK is pressed on it.
error_box() {
  wine "$robot" --timeout 90 list Setup click Setup OK >"$work/box.txt" 2>&1 ||
    fail "$1: no error box after the bad-install page: $(cat "$work/box.txt")"
  grep -F -q "$2" "$work/box.txt" || fail "$1: the error box said: $(cat "$work/box.txt")"
}
