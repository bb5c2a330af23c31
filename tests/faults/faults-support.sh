# Sourced by the fault scenarios after FIXTURE, SETUPARC, LOADER and robot are set: the
# distribution tests' author machine and build, and the scenarios' one test project.
. "$(dirname "$0")/../distribution/distribution-support.sh"

# prepare_fault_project DESTDIR [INSTALL_SETTINGS [MORE_OBJECTS]]: the author's machine with the
# scenarios' project, three files a.txt, b.bin and c.txt of Group1 installed into DESTDIR; the
# installer takes INSTALL_SETTINGS (lines of project text) and the form MORE_OBJECTS.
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
