<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>CDataExchange</name>
    <message>
        <location filename="../data_exchange.cpp" line="33"/>
        <source>%1:
%2</source>
        <translation>%1:
%2</translation>
    </message>
    <message>
        <location filename="../data_exchange.cpp" line="53"/>
        <source>Enter no more than %1 characters.</source>
        <translation>Введите не более %1 символов.</translation>
    </message>
    <message>
        <location filename="../data_exchange.cpp" line="63"/>
        <source>Enter an integer from %1 to %2.</source>
        <translation>Введите целое число от %1 до %2.</translation>
    </message>
    <message>
        <location filename="../data_exchange.cpp" line="105"/>
        <source>Enter a number from %1 to %2.</source>
        <translation>Введите число от %1 до %2.</translation>
    </message>
    <message>
        <source>Character %1 is one too many.</source>
        <translation>Символ %1 лишний.</translation>
    </message>
    <message>
        <source>Character %1, &quot;%2&quot;, is not a turtle command.</source>
        <translation>Символ %1, «%2», не команда черепахи.</translation>
    </message>
    <message>
        <source>Character %1, &quot;%2&quot;, has no matching &quot;]&quot;.</source>
        <translation>Символ %1, «%2», без парной «]».</translation>
    </message>
    <message>
        <source>Character %1, &quot;%2&quot;, closes no &quot;[&quot;.</source>
        <translation>Символ %1, «%2», не закрывает ни одной «[».</translation>
    </message>
    <message>
        <source>Character %1, &quot;%2&quot;, is not part of a number.</source>
        <translation>Символ %1, «%2», не часть числа.</translation>
    </message>
</context>
<context>
    <name>CLSystemProp</name>
    <message>
        <location filename="../lsystem_prop.cpp" line="42"/>
        <source>&amp;VRML</source>
        <translation>&amp;VRML</translation>
    </message>
    <message>
        <location filename="../lsystem_prop.cpp" line="43"/>
        <source>G&amp;Ziped</source>
        <translation>G&amp;Z-сжатие</translation>
    </message>
    <message>
        <location filename="../lsystem_prop.cpp" line="44"/>
        <source>XZ A&amp;ngle:  pi *</source>
        <translation>XZ У&amp;гол:    пи *</translation>
    </message>
    <message>
        <location filename="../lsystem_prop.cpp" line="69"/>
        <source>L- system</source>
        <translation>L- система </translation>
    </message>
    <message>
        <location filename="../lsystem_prop.cpp" line="81"/>
        <source>&amp;axiom:</source>
        <translation>&amp;axiom:</translation>
    </message>
    <message>
        <location filename="../lsystem_prop.cpp" line="82"/>
        <source>new&amp;F:</source>
        <translation>new&amp;F:</translation>
    </message>
    <message>
        <location filename="../lsystem_prop.cpp" line="83"/>
        <source>new&amp;X:</source>
        <translation>new&amp;X:</translation>
    </message>
    <message>
        <location filename="../lsystem_prop.cpp" line="84"/>
        <source>new&amp;Y:</source>
        <translation>new&amp;Y:</translation>
    </message>
    <message>
        <location filename="../lsystem_prop.cpp" line="85"/>
        <source>new&amp;B:</source>
        <translation>new&amp;B:</translation>
    </message>
    <message>
        <location filename="../lsystem_prop.cpp" line="97"/>
        <source>S&amp;tart Angle: pi *</source>
        <translation>&amp;Начальный
угол: пи *</translation>
    </message>
    <message>
        <location filename="../lsystem_prop.cpp" line="97"/>
        <location filename="../lsystem_prop.cpp" line="100"/>
        <source>/</source>
        <translation>/</translation>
    </message>
    <message>
        <location filename="../lsystem_prop.cpp" line="98"/>
        <source>&amp;Steps Number :</source>
        <translation>&amp;Кл-во шагов :</translation>
    </message>
    <message>
        <location filename="../lsystem_prop.cpp" line="100"/>
        <source>XY An&amp;gle:  pi *</source>
        <translation>XY &amp;Угол:  pi *</translation>
    </message>
    <message>
        <location filename="../lsystem_prop.cpp" line="103"/>
        <source> </source>
        <comment>XZ denominator</comment>
        <extracomment>Between the XZ numerator and denominator: a blank in English, a slash in Russian.</extracomment>
        <translation>/</translation>
    </message>
    <message>
        <location filename="../lsystem_prop.cpp" line="47"/>
        <source>axiom</source>
        <translation>axiom</translation>
    </message>
    <message>
        <location filename="../lsystem_prop.cpp" line="48"/>
        <source>newF</source>
        <translation>newF</translation>
    </message>
    <message>
        <location filename="../lsystem_prop.cpp" line="49"/>
        <source>newX</source>
        <translation>newX</translation>
    </message>
    <message>
        <location filename="../lsystem_prop.cpp" line="50"/>
        <source>newY</source>
        <translation>newY</translation>
    </message>
    <message>
        <location filename="../lsystem_prop.cpp" line="51"/>
        <source>newB</source>
        <translation>newB</translation>
    </message>
    <message>
        <location filename="../lsystem_prop.cpp" line="52"/>
        <source>Start angle numerator</source>
        <translation>Числитель начального угла</translation>
    </message>
    <message>
        <location filename="../lsystem_prop.cpp" line="53"/>
        <source>Start angle denominator</source>
        <translation>Знаменатель начального угла</translation>
    </message>
    <message>
        <location filename="../lsystem_prop.cpp" line="54"/>
        <source>XY angle numerator</source>
        <translation>Числитель угла XY</translation>
    </message>
    <message>
        <location filename="../lsystem_prop.cpp" line="55"/>
        <source>XY angle denominator</source>
        <translation>Знаменатель угла XY</translation>
    </message>
    <message>
        <location filename="../lsystem_prop.cpp" line="56"/>
        <source>Steps number</source>
        <translation>Количество шагов</translation>
    </message>
    <message>
        <location filename="../lsystem_prop.cpp" line="57"/>
        <source>XZ angle numerator</source>
        <translation>Числитель угла XZ</translation>
    </message>
    <message>
        <location filename="../lsystem_prop.cpp" line="58"/>
        <source>XZ angle denominator</source>
        <translation>Знаменатель угла XZ</translation>
    </message>
</context>
<context>
    <name>CPropertySheetDialog</name>
    <message>
        <location filename="../property_sheet_dialog.cpp" line="17"/>
        <source>Properties</source>
        <translation>Свойства</translation>
    </message>
</context>
<context>
    <name>CViewProp</name>
    <message>
        <location filename="../view_prop.cpp" line="81"/>
        <source>Choose the line colour</source>
        <translation>Выбрать цвет линий</translation>
    </message>
    <message>
        <location filename="../view_prop.cpp" line="83"/>
        <source>Choose the background colour</source>
        <translation>Выбрать цвет фона</translation>
    </message>
    <message>
        <location filename="../view_prop.cpp" line="84"/>
        <source> C&amp;hange with </source>
        <translation>&amp;Изменять делением на</translation>
    </message>
    <message>
        <location filename="../view_prop.cpp" line="87"/>
        <source>&amp;branches</source>
        <translation>в&amp;етви</translation>
    </message>
    <message>
        <location filename="../view_prop.cpp" line="88"/>
        <source>Draw &amp;Antialiased</source>
        <translation>Рисовать
с &amp;полутонами</translation>
    </message>
    <message>
        <location filename="../view_prop.cpp" line="114"/>
        <source>V i e w</source>
        <translation>В и д</translation>
    </message>
    <message>
        <location filename="../view_prop.cpp" line="123"/>
        <source>&amp;Size :</source>
        <translation>&amp;Размер :</translation>
    </message>
    <message>
        <location filename="../view_prop.cpp" line="124"/>
        <source>&amp;Color :</source>
        <translation>&amp;Цвет :</translation>
    </message>
    <message>
        <location filename="../view_prop.cpp" line="125"/>
        <source>C&amp;olor :</source>
        <translation>Ц&amp;вет :</translation>
    </message>
    <message>
        <location filename="../view_prop.cpp" line="126"/>
        <source>&amp;Width :</source>
        <translation>&amp;Толщина :</translation>
    </message>
    <message>
        <location filename="../view_prop.cpp" line="128"/>
        <source>Image</source>
        <translation>Фон</translation>
    </message>
    <message>
        <location filename="../view_prop.cpp" line="132"/>
        <source>X</source>
        <translation>X</translation>
    </message>
    <message>
        <location filename="../view_prop.cpp" line="134"/>
        <location filename="../view_prop.cpp" line="145"/>
        <source>pixels</source>
        <translation>пикселей</translation>
    </message>
    <message>
        <location filename="../view_prop.cpp" line="139"/>
        <source>Line</source>
        <translation>Линии</translation>
    </message>
    <message>
        <location filename="../view_prop.cpp" line="99"/>
        <source>Image height</source>
        <translation>Высота изображения</translation>
    </message>
    <message>
        <location filename="../view_prop.cpp" line="100"/>
        <source>Image width</source>
        <translation>Ширина изображения</translation>
    </message>
    <message>
        <location filename="../view_prop.cpp" line="101"/>
        <source>Line width</source>
        <translation>Толщина линий</translation>
    </message>
    <message>
        <location filename="../view_prop.cpp" line="102"/>
        <source>Branches</source>
        <translation>Ветви</translation>
    </message>
</context>
<context>
    <name>CVariationProp</name>
    <message>
        <source>Variation</source>
        <translation>Вариация</translation>
    </message>
    <message>
        <source>&amp;Seed:</source>
        <translation>&amp;Зерно:</translation>
    </message>
    <message>
        <source>Seed</source>
        <translation>Зерно</translation>
    </message>
    <message>
        <source>Alternatives: newF = F[+F]F | 2:F[-F]F | F, one picked by weight (1 if none) for each F.</source>
        <translation>Варианты: newF = F[+F]F | 2:F[-F]F | F, для каждого F один по весу (1, если не указан).</translation>
    </message>
</context>
</TS>
