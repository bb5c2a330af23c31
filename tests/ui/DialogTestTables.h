/*
 * Holds two parallel tables of dialog texts and builds a translator from them. Rows of the two
 * tables belong together by the number before the semicolon, not by their position. Tests create
 * the translator before the project whose windows are to appear in Russian, and compare captions
 * with these rows literally, so a changed text must be changed in the tests as well.
 */
#pragma once

// The English and Russian rows of the texts the dialogs show, as the shipped tables have them.

#include <memory>
#include <string>
#include <vector>

#include "ui/Translator.h"

namespace dialogtest {

// A row is a number, a semicolon and the text. Long rows are split into adjacent literals that the
// compiler joins, so a comma is what ends a row; leaving one out would silently merge two rows.
// Row 45 must keep its %d in both languages, because the disk number is put there: disk 3 gives
// "Вставьте диск номер 3". The status window test pushes the English text of row 75 and expects
// the Russian one, so that text also has to match what is pushed.
inline const std::vector<std::string> kDialogEnglish = {
    "4;< Previous",
    "5;Next >",
    "6;Cancel",
    "72;Finish",
    "49;Proceed",
    "9;Welcome",
    "10;This program will install the software on your computer.",
    "11;It is strongly recommended that you exit all Windows programs before running this setup. If you need "
    "to "
    "close any programs, click Cancel to quit the setup and then close the programs.",
    "12;Click Next to continue with the installation.",
    "13;Copying installation files",
    "14;Processing",
    "15;File progress",
    "16;Total progress",
    "37;Setup complete",
    "38;The software has been properly installed. You may start the software by clicking on the icon.",
    "44;Setup needs the next disk",
    "45;Please insert disk number %d",
    "46;If the files on this disk can be found in another location, for example, in another drive, enter its "
    "full "
    "path or click the Browse button to select its path.",
    "47;&Path:",
    "48;&Browse...",
    "51;Reboot windows",
    "52;Several components could not be installed on your system because they were in use. For the "
    "installation "
    "to proceed, you will need to reboot your computer. If you decide not to reboot now, the software will "
    "probably not work until you do reboot.",
    "53;Yes, I would like to reboot windows",
    "54;No, I would not like to reboot windows",
    "60;This software has not been properly installed and will not work correctly if you try to use it.",
    "61;Setup incomplete",
    "75;Reading file information...",
    "76;Logging onto remote server",
};

// GLID 76 has no Russian row: its text stays English.
inline const std::vector<std::string> kDialogRussian = {
    "4;< Назад",
    "5;Далее >",
    "6;Отмена",
    "72;Готово",
    "49;Продолжить",
    "9;Добро пожаловать",
    "10;Эта программа установит программное обеспечение на ваш компьютер.",
    "11;Настоятельно рекомендуется закрыть все программы Windows перед запуском установки. Если нужно "
    "закрыть "
    "какие-либо программы, нажмите «Отмена», чтобы выйти из установки, а затем закройте их.",
    "12;Нажмите «Далее», чтобы продолжить установку.",
    "13;Копирую файлы установки",
    "14;Обработка",
    "15;Текущий файл",
    "16;Всего",
    "37;Установка закончена",
    "38;Программное обеспечение успешно установлено. Вы можете запустить его, щёлкнув по его значку.",
    "44;Установке нужен следующий диск",
    "45;Вставьте диск номер %d",
    "46;Если файлы этого диска находятся в другом месте, например на другом дисководе, введите полный путь к "
    "ним "
    "или нажмите «Обзор», чтобы его выбрать.",
    "47;&Путь:",
    "48;&Обзор...",
    "51;Перезагрузите Windows",
    "52;Некоторые компоненты не удалось установить, потому что они использовались. Чтобы завершить "
    "установку, "
    "нужно перезагрузить компьютер. Если не перезагрузить его сейчас, программа, вероятно, не будет работать "
    "до "
    "перезагрузки.",
    "53;Да, перезагрузить Windows сейчас",
    "54;Нет, я перезагружу Windows позже",
    "60;Программное обеспечение установлено не полностью и не будет правильно работать, если его запустить.",
    "61;Установка не завершена",
    "75;Читается информация файла...",
};

// The main translator of a test: English and Russian tables, Russian as the target.
inline std::unique_ptr<ui::TTranslator> MakeDialogTranslator() {
  // Made without an owner, so the returned pointer alone decides how long the translator lives.
  auto translator = std::make_unique<ui::TTranslator>(nullptr);
  // The result of FindLanguage is used directly, which relies on a new translator already having
  // entries for both languages.
  translator->FindLanguage(ui::TVornLanguage::vlEnglish)->Strings().SetItems(kDialogEnglish);
  translator->FindLanguage(ui::TVornLanguage::vlRussian)->Strings().SetItems(kDialogRussian);
  // Without this target the Russian rows would be loaded but not asked for; the tests expect
  // Russian captions without choosing a language themselves.
  translator->SetTranslateIntoLanguage(ui::TVornLanguage::vlRussian);
  return translator;
}

}  // namespace dialogtest
