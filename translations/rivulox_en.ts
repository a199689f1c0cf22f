<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>BlockLayoutDialog</name>
    <message numerus="yes">
        <location filename="../gui/survey/block_layout_dialog.cpp" line="+134"/>
        <source>%n lateral(s): %1</source>
        <translation>
            <numerusform>%n lateral: %1</numerusform>
            <numerusform>%n laterals: %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+50"/>
        <source>%n reading(s) to measure, in walking order: down the first lateral from its inlet, back up the second from its end, and so on. The labels run from %1 to %2.</source>
        <translation>
            <numerusform>%n reading to measure, in walking order: down the first lateral from its inlet, back up the second from its end, and so on. The labels run from %1 to %2.</numerusform>
            <numerusform>%n readings to measure, in walking order: down the first lateral from its inlet, back up the second from its end, and so on. The labels run from %1 to %2.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>BlockMap</name>
    <message numerus="yes">
        <location filename="../gui/survey/block_map.cpp" line="+236"/>
        <source>%n reading(s) on a lateral without a position: after the positions on their row, in the order measured, numbered in brackets.</source>
        <translation>
            <numerusform>%n reading on a lateral without a position: after the positions on its row, in the order measured, numbered in brackets.</numerusform>
            <numerusform>%n readings on a lateral without a position: after the positions on their row, in the order measured, numbered in brackets.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+6"/>
        <source>%n reading(s) without a lateral, not on the map.</source>
        <translation>
            <numerusform>%n reading without a lateral, not on the map.</numerusform>
            <numerusform>%n readings without a lateral, not on the map.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+10"/>
        <source>%n lateral(s) as rows, with the positions along them as columns.</source>
        <translation>
            <numerusform>%n lateral as a row, with the positions along it as columns.</numerusform>
            <numerusform>%n laterals as rows, with the positions along them as columns.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+33"/>
        <source>%n emitter(s) on the map gave no water.</source>
        <translation>
            <numerusform>%n emitter on the map gave no water.</numerusform>
            <numerusform>%n emitters on the map gave no water.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+3"/>
        <source>%n pressure reading(s) stand at their places.</source>
        <translation>
            <numerusform>%n pressure reading stands at its place.</numerusform>
            <numerusform>%n pressure readings stand at their places.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CompareView</name>
    <message numerus="yes">
        <location filename="../gui/survey/compare_view.cpp" line="+157"/>
        <source>%n survey(s) of this zone compared, the earliest first.</source>
        <translation>
            <numerusform>%n survey of this zone compared, the earliest first.</numerusform>
            <numerusform>%n surveys of this zone compared, the earliest first.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+2"/>
        <source>%n survey(s) of %1 compared, the earliest first.</source>
        <translation>
            <numerusform>%n survey of %1 compared, the earliest first.</numerusform>
            <numerusform>%n surveys of %1 compared, the earliest first.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ComparisonReport</name>
    <message numerus="yes">
        <location filename="../gui/survey/compare_report.cpp" line="+60"/>
        <source>%n emitter(s) changed from the first survey to the last.</source>
        <translation>
            <numerusform>%n emitter changed from the first survey to the last.</numerusform>
            <numerusform>%n emitters changed from the first survey to the last.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>LateralChart</name>
    <message numerus="yes">
        <location filename="../gui/survey/lateral_chart.cpp" line="+168"/>
        <source>%1; %n reading(s) without a position not shown</source>
        <translation>
            <numerusform>%1; %n reading without a position not shown</numerusform>
            <numerusform>%1; %n readings without a position not shown</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+71"/>
        <source>%n lateral(s), each a line of its flow in gal/hr along it.</source>
        <translation>
            <numerusform>%n lateral, each a line of its flow in gal/hr along it.</numerusform>
            <numerusform>%n laterals, each a line of its flow in gal/hr along it.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message numerus="yes">
        <location filename="../gui/survey/label_fill.cpp" line="+53"/>
        <source>%1 of %n labels matched %2.</source>
        <translation>
            <numerusform>%1 of %n label matched %2.</numerusform>
            <numerusform>%1 of %n labels matched %2.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+14"/>
        <source>%n more did not either.</source>
        <translation>
            <numerusform>%n more did not either.</numerusform>
            <numerusform>%n more did not either.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SurveySummaryView</name>
    <message numerus="yes">
        <location filename="../gui/survey/summary_view.cpp" line="+166"/>
        <source>Pressure part: DU %1 % from %n pressure reading(s), exponent %2</source>
        <translation>
            <numerusform>Pressure part: DU %1 % from %n pressure reading, exponent %2</numerusform>
            <numerusform>Pressure part: DU %1 % from %n pressure readings, exponent %2</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SurveyWindow</name>
    <message numerus="yes">
        <location filename="../gui/survey/survey_window.cpp" line="+649"/>
        <source>%n unnamed column(s) of &quot;%1&quot; were not imported: a survey keeps only its own columns. The CSV file still holds them.</source>
        <translation>
            <numerusform>%n unnamed column of &quot;%1&quot; was not imported: a survey keeps only its own columns. The CSV file still holds it.</numerusform>
            <numerusform>%n unnamed columns of &quot;%1&quot; were not imported: a survey keeps only its own columns. The CSV file still holds them.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+8"/>
        <source>The columns %1 and %n unnamed column(s) of &quot;%2&quot; were not imported: a survey keeps only its own columns. The CSV file still holds them.</source>
        <translation>
            <numerusform>The columns %1 and %n unnamed column of &quot;%2&quot; were not imported: a survey keeps only its own columns. The CSV file still holds them.</numerusform>
            <numerusform>The columns %1 and %n unnamed columns of &quot;%2&quot; were not imported: a survey keeps only its own columns. The CSV file still holds them.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+187"/>
        <source>Laid out %n reading(s): type each one&apos;s measurement and press Enter for the next.</source>
        <translation>
            <numerusform>Laid out %n reading: type each one&apos;s measurement and press Enter for the next.</numerusform>
            <numerusform>Laid out %n readings: type each one&apos;s measurement and press Enter for the next.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>WateringPanel</name>
    <message numerus="yes">
        <location filename="../gui/survey/watering_panel.cpp" line="+457"/>
        <source>No run time: the survey needs at least %n usable readings for a DU</source>
        <translation>
            <numerusform>No run time: the survey needs at least %n usable reading for a DU</numerusform>
            <numerusform>No run time: the survey needs at least %n usable readings for a DU</numerusform>
        </translation>
    </message>
</context>
</TS>
