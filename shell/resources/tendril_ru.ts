<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU" sourcelanguage="en">
<context>
    <name>Menu</name>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Файл</translation>
    </message>
    <message>
        <source>&amp;New	Ctrl+N</source>
        <translation>&amp;Создать	Ctrl+N</translation>
    </message>
    <message>
        <source>&amp;Open...	Ctrl+O</source>
        <translation>&amp;Открыть...	Ctrl+O</translation>
    </message>
    <message>
        <source>&amp;Save	Ctrl+S</source>
        <translation>&amp;Сохранить	Ctrl+S</translation>
    </message>
    <message>
        <source>Save &amp;As...</source>
        <translation>Сохранить &amp;как...</translation>
    </message>
    <message>
        <source>&amp;Export...	Ctrl+E</source>
        <translation>&amp;Экспорт...	Ctrl+E</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Выход</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Правка</translation>
    </message>
    <message>
        <source>&amp;Copy	Ctrl+C</source>
        <translation>&amp;Копировать	Ctrl+C</translation>
    </message>
    <message>
        <source>More Steps	Space</source>
        <translation>&amp;Больше шагов	Space</translation>
    </message>
    <message>
        <source>Less Steps	Ctrl+Space</source>
        <translation>&amp;Меньше шагов	Ctrl+Space</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Вид</translation>
    </message>
    <message>
        <source>&amp;Toolbar</source>
        <translation>&amp;Панель инструментов</translation>
    </message>
    <message>
        <source>&amp;Status Bar</source>
        <translation>&amp;Строка статуса</translation>
    </message>
    <message>
        <source>Full Screen	F11</source>
        <translation>&amp;Во весь экран	F11</translation>
    </message>
    <message>
        <source>&amp;Properties...	Alt+Enter</source>
        <translation>&amp;Свойства...	Alt+Enter</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Справка</translation>
    </message>
    <message>
        <source>User &amp;Manual</source>
        <translation>Справка</translation>
    </message>
    <message>
        <source>&amp;Developer's Link</source>
        <translation>Связь с разработчиком</translation>
    </message>
    <message>
        <source>&amp;About Tendril...</source>
        <translation>&amp;О программе Tendril...</translation>
    </message>
    <message>
        <source>&amp;Undo	Ctrl+Z</source>
        <translation>&amp;Отменить	Ctrl+Z</translation>
    </message>
    <message>
        <source>&amp;Redo	Ctrl+Y</source>
        <translation>&amp;Повторить	Ctrl+Y</translation>
    </message>
    <message>
        <source>New &amp;Variation	F5</source>
        <translation>Новый &amp;вариант	F5</translation>
    </message>
    <message>
        <source>&amp;Rules Pane	Ctrl+R</source>
        <translation>&amp;Панель правил	Ctrl+R</translation>
    </message>
</context>
<context>
    <name>StringTable</name>
    <message>
        <source>More Steps
More </source>
        <translation>Увеличить кол-во шагов
Больше шагов</translation>
    </message>
    <message>
        <source>Less steps
Less </source>
        <translation>Уменьшить кол-во шагов
Меньше шагов</translation>
    </message>
    <message>
        <source>Properties of L-System
Properties of L-System</source>
        <translation>Редактирование свойств L-системы
Свойства</translation>
    </message>
    <message>
        <source>Full screen view
Full screen view</source>
        <translation>Включить режим во весь экран
Во весь экран</translation>
    </message>
    <message>
        <source>Turn on the Right
Turn Right</source>
        <translation>Повернуть направо
Повернуть направо</translation>
    </message>
    <message>
        <source>Turn on the Left
Turn Left</source>
        <translation>Повернуть налево
Повернуть налево</translation>
    </message>
    <message>
        <source>View VRML file
VRML</source>
        <translation>Показать VRML файл
VRML</translation>
    </message>
    <message>
        <source>Start Build
Start</source>
        <translation>Построить
Построить</translation>
    </message>
    <message>
        <source>Build Pause
Pause</source>
        <translation>Приостановить постороение
Приостановить</translation>
    </message>
    <message>
        <source>Break Build
Break</source>
        <translation>Прервать постороение
Прервать</translation>
    </message>
    <message>
        <source>Single Step
Single Step</source>
        <translation>Вернуться к первому шагу
Один шаг</translation>
    </message>
    <message>
        <source>User Manual
User Manual</source>
        <translation>Справка
Справка</translation>
    </message>
    <message>
        <source>Developer's Link
Developer's Link</source>
        <translation>Связь с разработчиком
Связь с разработчиком</translation>
    </message>
    <message>
        <source>Create a new document
New</source>
        <translation>Создать новую L-систему
Создать</translation>
    </message>
    <message>
        <source>Open an existing document
Open</source>
        <translation>Открыть существующую L-систему
Открыть</translation>
    </message>
    <message>
        <source>Save the active document
Save</source>
        <translation>Сохранить текущую L-систему
Сохранить</translation>
    </message>
    <message>
        <source>Copy the selection and put it on the Clipboard
Copy</source>
        <translation>Скопировать изображение в буфер обмена
Копировать</translation>
    </message>
    <message>
        <source>Save the active document with a new name
Save As</source>
        <translation>Сохранить текущую L-систему под другим именем
Сохранить как</translation>
    </message>
    <message>
        <source>Write the picture, its growth or its mesh in another format
Export</source>
        <translation>Записать изображение, его рост или его сетку в другом формате
Экспорт</translation>
    </message>
    <message>
        <source>Display program information, version number and copyright
About</source>
        <translation>Показать информацию о программе
О программе Tendril</translation>
    </message>
    <message>
        <source>Quit the application; prompts to save documents
Exit</source>
        <translation>Закрыть приложение
Выход</translation>
    </message>
    <message>
        <source>Show or hide the toolbar
Toggle ToolBar</source>
        <translation>Показать или скрыть панель инструментов
&amp;Панель инструментов</translation>
    </message>
    <message>
        <source>Show or hide the status bar
Toggle StatusBar</source>
        <translation>Показать или скрыть строку статуса
Строка статуса</translation>
    </message>
    <message>
        <source>Open this document</source>
        <translation>Открыть этот документ</translation>
    </message>
    <message>
        <source>Can't load this file!</source>
        <translation>Файл неправильного формата.</translation>
    </message>
    <message>
        <source>Wait, please...</source>
        <translation>Пожалуйста подождите...</translation>
    </message>
    <message>
        <source>Properties</source>
        <translation>Свойства</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>Готов</translation>
    </message>
    <message>
        <source>Too complex script!</source>
        <translation>Сценарий слишком сложен!</translation>
    </message>
    <message>
        <source>The image server is not registered, so there is no picture. Register it with the command:
%1</source>
        <translation>Сервер изображений не зарегистрирован, поэтому рисунка нет. Зарегистрируйте его командой:
%1</translation>
    </message>
    <message>
        <source>Can't create the picture at this size!</source>
        <translation>Не удаётся создать рисунок такого размера!</translation>
    </message>
    <message>
        <source>Can't save the file %1!
The document keeps its changes.</source>
        <translation>Не удаётся сохранить файл %1!
Изменения документа не потеряны.</translation>
    </message>
    <message>
        <source>The production of %1 (&quot;%2&quot;): %3</source>
        <translation>Правило для %1 (&quot;%2&quot;): %3</translation>
    </message>
    <message>
        <source>alternative %1, character %2: %3</source>
        <translation>вариант %1, символ %2: %3</translation>
    </message>
    <message>
        <source>nothing stands before the &quot;|&quot;.</source>
        <translation>перед &quot;|&quot; ничего нет.</translation>
    </message>
    <message>
        <source>nothing stands after the &quot;|&quot;.</source>
        <translation>после &quot;|&quot; ничего нет.</translation>
    </message>
    <message>
        <source>the alternative is empty.</source>
        <translation>вариант пуст.</translation>
    </message>
    <message>
        <source>the weight &quot;%1&quot; is not a number.</source>
        <translation>вес &quot;%1&quot; не является числом.</translation>
    </message>
    <message>
        <source>the weight &quot;%1&quot; is not more than 0.</source>
        <translation>вес &quot;%1&quot; не больше 0.</translation>
    </message>
    <message>
        <source>the weight &quot;%1&quot; is more than 1000000.</source>
        <translation>вес &quot;%1&quot; больше 1000000.</translation>
    </message>
    <message>
        <source>the weight &quot;%1&quot; has more than six decimals.</source>
        <translation>у веса &quot;%1&quot; больше шести знаков после точки.</translation>
    </message>
    <message>
        <source>a production holds at most 255 alternatives.</source>
        <translation>в правиле может быть не больше 255 вариантов.</translation>
    </message>
    <message>
        <source>Can't open the file %1!</source>
        <translation>Не удаётся открыть файл %1!</translation>
    </message>
    <message>
        <source>A document file holds at most %1.</source>
        <translation>Файл документа может занимать не более %1.</translation>
    </message>
    <message>
        <source>The class registry %1 names %2, which does not exist.</source>
        <translation>Реестр классов %1 указывает на %2, а такого файла нет.</translation>
    </message>
    <message>
        <source>The class registry %1 names %2, which does not load: %3</source>
        <translation>Реестр классов %1 указывает на %2, но он не загружается: %3</translation>
    </message>
    <message>
        <source>Undo the last change
Undo</source>
        <translation>Отменить последнее изменение
Отменить</translation>
    </message>
    <message>
        <source>Redo the change undone last
Redo</source>
        <translation>Повторить отменённое изменение
Повторить</translation>
    </message>
    <message>
        <source>Choose between the alternatives anew: another picture of the same rules
New Variation</source>
        <translation>Выбрать варианты заново: другая картинка по тем же правилам
Новый вариант</translation>
    </message>
    <message>
        <source>Show or hide the rules pane
Rules Pane</source>
        <translation>Показать или скрыть панель правил
Панель правил</translation>
    </message>
</context>
<context>
    <name>CDocumentFiles</name>
    <message>
        <source>Untitled</source>
        <translation>Безымянный</translation>
    </message>
    <message>
        <source>Save changes to %1?</source>
        <translation>Сохранить изменения в %1?</translation>
    </message>
    <message>
        <source>The file %1 has been changed by another program. Overwrite it?</source>
        <translation>Файл %1 изменён другой программой. Перезаписать его?</translation>
    </message>
</context>
<context>
    <name>CAboutDlg</name>
    <message>
        <source>About Tendril</source>
        <translation>О программе Tendril</translation>
    </message>
    <message>
        <source>Tendril Version 1.0</source>
        <translation>Tendril Версия 1.0</translation>
    </message>
    <message>
        <source>Made by Vantor</source>
        <translation>Разработчик: Vantor</translation>
    </message>
</context>
<context>
    <name>CRulesPane</name>
    <message>
        <source>L-system</source>
        <translation>L-система</translation>
    </message>
</context>
<context>
    <name>CExportCommand</name>
    <message>
        <source>PNG picture</source>
        <translation>Изображение PNG</translation>
    </message>
    <message>
        <source>BMP picture</source>
        <translation>Изображение BMP</translation>
    </message>
    <message>
        <source>SVG drawing</source>
        <translation>Рисунок SVG</translation>
    </message>
    <message>
        <source>PDF document</source>
        <translation>Документ PDF</translation>
    </message>
    <message>
        <source>Animated GIF, the picture growing</source>
        <translation>Анимированный GIF: рост изображения</translation>
    </message>
    <message>
        <source>Animated WebP, the picture growing</source>
        <translation>Анимированный WebP: рост изображения</translation>
    </message>
    <message>
        <source>glTF 2.0 mesh</source>
        <translation>Сетка glTF 2.0</translation>
    </message>
    <message>
        <source>OBJ mesh</source>
        <translation>Сетка OBJ</translation>
    </message>
    <message>
        <source>STL mesh, for printing</source>
        <translation>Сетка STL для печати</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Экспорт</translation>
    </message>
    <message>
        <source>Exporting %1...</source>
        <translation>Экспорт %1...</translation>
    </message>
    <message>
        <source>Can't export %1.
%2</source>
        <translation>Не удалось экспортировать %1.
%2</translation>
    </message>
</context>
</TS>
