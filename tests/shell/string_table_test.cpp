// The texts people read in the status bar, the tooltips and the message boxes, word for word in both
// languages: a letter changed in code or in a translation file shows here.
#include "document/doc_resources.h"
#include "shell/resources/shell_ids.h"
#include "tests/shell/shell_fixture.h"

namespace {

// One command with its status bar prompt and its tooltip, in English and in Russian. Both texts
// are looked up by the same id through different functions, so a row fails separately for each.
struct CommandTexts {
    UINT id;
    const char* prompt;
    const char* tooltip;
    const char* russianPrompt;
    const char* russianTooltip;
};

// Texts are compared exactly as the lookup returns them, with nothing trimmed or stripped: the
// space at the end of "More " and "Less " and the ampersand in the Russian toolbar tooltip are
// part of what is expected. A new command needs a row here, or its texts go unchecked.
const CommandTexts kCommands[] = {
    {ID_MORE_STEPS, "More Steps", "More ", "Увеличить кол-во шагов", "Больше шагов"},
    {ID_LESS_STEPS, "Less steps", "Less ", "Уменьшить кол-во шагов", "Меньше шагов"},
    {ID_PROPERTIES, "Properties of L-System", "Properties of L-System", "Редактирование свойств L-системы",
     "Свойства"},
    {ID_VIEW_FULLSCREEN, "Full screen view", "Full screen view", "Включить режим во весь экран",
     "Во весь экран"},
    {ID_TURN_RIGHT, "Turn on the Right", "Turn Right", "Повернуть направо", "Повернуть направо"},
    {ID_TURN_LEFT, "Turn on the Left", "Turn Left", "Повернуть налево", "Повернуть налево"},
    {ID_VIEW_VRML, "View VRML file", "VRML", "Показать VRML файл", "VRML"},
    {ID_START_BUILD, "Start Build", "Start", "Построить", "Построить"},
    {ID_PAUSE_BUILD, "Build Pause", "Pause", "Приостановить постороение", "Приостановить"},
    {ID_BREAK_BUILD, "Break Build", "Break", "Прервать постороение", "Прервать"},
    {ID_SINGLE_STEP, "Single Step", "Single Step", "Вернуться к первому шагу", "Один шаг"},
    {ID_HELP_MANUAL, "User Manual", "User Manual", "Справка", "Справка"},
    {ID_HELP_LINK, "Developer's Link", "Developer's Link", "Связь с разработчиком", "Связь с разработчиком"},
    {ID_FILE_NEW, "Create a new document", "New", "Создать новую L-систему", "Создать"},
    {ID_FILE_OPEN, "Open an existing document", "Open", "Открыть существующую L-систему", "Открыть"},
    {ID_FILE_SAVE, "Save the active document", "Save", "Сохранить текущую L-систему", "Сохранить"},
    {ID_EDIT_COPY, "Copy the selection and put it on the Clipboard", "Copy",
     "Скопировать изображение в буфер обмена", "Копировать"},
    {ID_FILE_SAVE_AS, "Save the active document with a new name", "Save As",
     "Сохранить текущую L-систему под другим именем", "Сохранить как"},
    {ID_APP_ABOUT, "Display program information, version number and copyright", "About",
     "Показать информацию о программе", "О программе Tendril"},
    {ID_APP_EXIT, "Quit the application; prompts to save documents", "Exit", "Закрыть приложение", "Выход"},
    {ID_VIEW_TOOLBAR, "Show or hide the toolbar", "Toggle ToolBar", "Показать или скрыть панель инструментов",
     "&Панель инструментов"},
    {ID_VIEW_STATUS_BAR, "Show or hide the status bar", "Toggle StatusBar",
     "Показать или скрыть строку статуса", "Строка статуса"},
};

// A text that is looked up by id alone and has no tooltip beside it.
struct MessageText {
    UINT id;
    const char* english;
    const char* russian;
};

// The recent file commands take consecutive ids and share one text. The rows for the first id and
// for the first plus 11 check both ends of a run of twelve, the length the frame fixture gives its
// recent file list.
const MessageText kMessages[] = {
    {IDS_CANT_LOAD_FILE, "Can't load this file!", "Файл неправильного формата."},
    {IDS_WAIT_PLEASE, "Wait, please...", "Пожалуйста подождите..."},
    {IDS_PROPERTIES, "Properties", "Свойства"},
    {IDS_READY, "Ready", "Готов"},
    {IDS_TOO_COMPLEX, "Too complex script!", "Сценарий слишком сложен!"},
    {IDS_APP_TITLE, "Tendril 1.0", "Tendril 1.0"},
    {ID_FILE_MRU_FILE1, "Open this document", "Открыть этот документ"},
    {ID_FILE_MRU_FILE1 + 11, "Open this document", "Открыть этот документ"},
};

}  // namespace

using StringTableTest = ShellTest;

TEST_F(StringTableTest, PromptsTooltipsAndMessagesInBothLanguages) {
    // English comes first and Russian last. The language is set for the whole process, but the
    // fixture goes back to English when the test ends, so the Russian pass does not reach later
    // tests.
    for (const bool russian : {false, true}) {
        // The string table was installed once in SetUp and is not installed again here, so the
        // lookups have to follow the language in force at the time of the call; texts fixed at
        // installation would fail the second pass.
        InstallInterfaceLanguage(russian);
        for (const CommandTexts& c : kCommands) {
            // Every row is checked by the same two lines, so the id and the language in the trace
            // are what tells a failing row apart.
            SCOPED_TRACE(testing::Message() << c.id << (russian ? " ru" : " en"));
            EXPECT_EQ(CommandPrompt(c.id), russian ? c.russianPrompt : c.prompt);
            EXPECT_EQ(CommandTooltip(c.id), russian ? c.russianTooltip : c.tooltip);
        }
        for (const MessageText& m : kMessages) {
            SCOPED_TRACE(testing::Message() << m.id << (russian ? " ru" : " en"));
            EXPECT_EQ(ShellString(m.id), russian ? m.russian : m.english);
        }
    }
}
