# Sourced by the fault scenarios after FIXTURE, SETUPARC, LOADER and robot are set: the
# distribution tests' author machine and build, and the scenarios' one test project.
. "$(dirname "$0")/../distribution/distribution-support.sh"

# fault_file NAME FILENAME UNIQUEID DESTDIR: an install file of Group1 from C:\author\data.
fault_file() {
  cat <<FILE
  object $1: TInstallFile
    Container = Group1
    ArchiveFileType = psContainerArchiveFile
    FileName = '$2'
    IncludeFromDir = 'C:\author\data'
    DestDirType = nil
    DestDir = '$4'
    OverwriteMode = owAlways
    UniqueID = $3
  end
FILE
}

# prepare_fault_project DESTDIR [INSTALL_SETTINGS [MORE_OBJECTS]]: the author's machine with the
# scenarios' project, three files a.txt, b.bin and c.txt of Group1 installed into DESTDIR; the
# installer takes INSTALL_SETTINGS (lines of project text) and the form MORE_OBJECTS.
prepare_fault_project() {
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
$(fault_file FileA a.txt 1 "$1")
$(fault_file FileB b.bin 2 "$1")
$(fault_file FileC c.txt 3 "$1")
end
PROJECT
)"
}
