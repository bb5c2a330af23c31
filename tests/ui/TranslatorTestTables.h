#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ui/Translator.h"

namespace uitest {

// Small tables in the shipped tables' style: the English table holds every English text the
// tests translate, the Russian one the same GLIDs.
inline const std::vector<std::string> kEnglishTable = {
    "* Common strings for standard dialogs",
    "4;< Previous",
    "5;Next >",
    "25;Destination directory",
    "30;Destination directory",
    "45;Please insert disk number %d",
    "50;Welcome",
    ".60;",
    "  Line one",
    "  Line two",
    "#",
};

inline const std::vector<std::string> kRussianTable = {
    "4;< Назад",
    "5;Далее >",
    "25;Папка назначения",
    "30;Каталог назначения",
    "45;Вставьте диск номер %d",
    "50;Добро пожаловать",
    ".60;",
    "Строка один",
    "Строка два",
    "#",
};

inline void SetTable(ui::TLanguage& language, const std::vector<std::string>& lines) {
  language.Strings().SetItems(lines);
}

// A translator with the English and Russian tables that translates into target.
inline std::unique_ptr<ui::TTranslator> MakeTranslator(
    ui::TVornLanguage target = ui::TVornLanguage::vlRussian) {
  auto translator = std::make_unique<ui::TTranslator>(nullptr);
  SetTable(*translator->FindLanguage(ui::TVornLanguage::vlEnglish), kEnglishTable);
  SetTable(*translator->FindLanguage(ui::TVornLanguage::vlRussian), kRussianTable);
  translator->SetTranslateIntoLanguage(target);
  return translator;
}

}  // namespace uitest
