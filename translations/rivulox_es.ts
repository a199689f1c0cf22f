<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>Accessibility</name>
    <message>
        <location filename="../gui/common/accessibility.cpp" line="+27"/>
        <source>gallons per hour</source>
        <translation>galones por hora</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>litres per hour</source>
        <translation>litros por hora</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>percent</source>
        <translation>por ciento</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>empty</source>
        <translation>vacío</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1, %2</source>
        <comment>a result field&apos;s name, then its figure</comment>
        <translation>%1, %2</translation>
    </message>
</context>
<context>
    <name>BlockLayoutDialog</name>
    <message>
        <location filename="../gui/survey/block_layout_dialog.cpp" line="+47"/>
        <source>Li&amp;sted</source>
        <translation>&amp;Enumeradas</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>E&amp;venly spread</source>
        <translation>&amp;Repartidas por igual</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Lay Out Block</source>
        <translation>Distribuir el bloque</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>A new survey with one reading for each emitter to measure, labelled, with its lateral and its position along it.</source>
        <translation>Una evaluación nueva con una lectura por cada emisor que se va a medir, con su etiqueta, su lateral y su posición en él.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Laterals</source>
        <translation>Laterales</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>A range such as R1-R5, names such as North, South, or both</source>
        <translation>Un intervalo como R1-R5, nombres como Norte, Sur, o ambos</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Laterals:</source>
        <translation>&amp;Laterales:</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Positions along each lateral, from its inlet:</source>
        <translation>Posiciones en cada lateral, desde la entrada:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Positions</source>
        <translation>Posiciones</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Numbers separated by commas, semicolons or spaces</source>
        <translation>Números separados por comas, puntos y comas o espacios</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Positions:</source>
        <translation>&amp;Posiciones:</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Number of positions</source>
        <translation>Número de posiciones</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Number of positions:</source>
        <translation>&amp;Número de posiciones:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Inlet position</source>
        <translation>Posición inicial</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The first position, nearest the lateral&apos;s inlet</source>
        <translation>La primera posición, la más cercana a la entrada del lateral</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Inlet position:</source>
        <translation>Posición &amp;inicial:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>End position</source>
        <translation>Posición final</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The last position, nearest the lateral&apos;s end</source>
        <translation>La última posición, la más cercana al final del lateral</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>En&amp;d position:</source>
        <translation>Posición &amp;final:</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>not stated</source>
        <translation>sin indicar</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>metres</source>
        <translation>metros</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>feet</source>
        <translation>pies</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>emitter or tree number</source>
        <translation>número de emisor o de árbol</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Position unit</source>
        <translation>Unidad de posición</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Position uni&amp;t:</source>
        <translation>&amp;Unidad de posición:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Emitters at each position</source>
        <translation>Emisores por posición</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>one</source>
        <translation>uno</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Names such as N, S for two emitters at each position; empty for one</source>
        <translation>Nombres como N, S para dos emisores en cada posición; vacío para uno</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>E&amp;mitters at each position:</source>
        <translation>E&amp;misores por posición:</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Create Survey</source>
        <translation>Crear evaluación</translation>
    </message>
    <message numerus="yes">
        <location line="+26"/>
        <source>%n lateral(s): %1</source>
        <translation>
            <numerusform>%n lateral: %1</numerusform>
            <numerusform>%n laterales: %1</numerusform>
        </translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Give the inlet and the end position as numbers, for example 0 and 100.</source>
        <translation>Indique la posición inicial y la final como números, por ejemplo 0 y 100.</translation>
    </message>
    <message numerus="yes">
        <location line="+39"/>
        <source>%n reading(s) to measure, in walking order: down the first lateral from its inlet, back up the second from its end, and so on. The labels run from %1 to %2.</source>
        <translation>
            <numerusform>%n lectura por medir, en el orden del recorrido: por el primer lateral desde su entrada, de vuelta por el segundo desde su final, y así sucesivamente. Las etiquetas van de %1 a %2.</numerusform>
            <numerusform>%n lecturas por medir, en el orden del recorrido: por el primer lateral desde su entrada, de vuelta por el segundo desde su final, y así sucesivamente. Las etiquetas van de %1 a %2.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>BlockMap</name>
    <message>
        <location filename="../gui/survey/block_map.cpp" line="+165"/>
        <source>Map of the block</source>
        <translation>Mapa del bloque</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>(%1)</source>
        <translation>(%1)</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>%1 %2</source>
        <translation>%1 %2</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Readings without a position, in the order measured</source>
        <translation>Lecturas sin posición, por orden de medida</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Position from the inlet (m)</source>
        <translation>Posición desde la entrada (m)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Position from the inlet (ft)</source>
        <translation>Posición desde la entrada (ft)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Emitter or tree number from the inlet</source>
        <translation>Número de emisor o de árbol desde la entrada</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Position from the inlet</source>
        <translation>Posición desde la entrada</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>No reading has a position: each row shows its lateral&apos;s readings in the order measured.</source>
        <translation>Ninguna lectura tiene posición: cada fila muestra las lecturas de su lateral por orden de medida.</translation>
    </message>
    <message numerus="yes">
        <location line="+2"/>
        <source>%n reading(s) on a lateral without a position: after the positions on their row, in the order measured, numbered in brackets.</source>
        <translation>
            <numerusform>%n lectura de un lateral sin posición: tras las posiciones de su fila, por orden de medida, numerada entre paréntesis.</numerusform>
            <numerusform>%n lecturas de un lateral sin posición: tras las posiciones de su fila, por orden de medida, numeradas entre paréntesis.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+6"/>
        <source>%n reading(s) without a lateral, not on the map.</source>
        <translation>
            <numerusform>%n lectura sin lateral, fuera del mapa.</numerusform>
            <numerusform>%n lecturas sin lateral, fuera del mapa.</numerusform>
        </translation>
    </message>
    <message>
        <location line="+7"/>
        <source>No reading has a lateral: there is no map to show.</source>
        <translation>Ninguna lectura tiene lateral: no hay mapa que mostrar.</translation>
    </message>
    <message numerus="yes">
        <location line="+3"/>
        <source>%n lateral(s) as rows, with the positions along them as columns.</source>
        <translation>
            <numerusform>%n lateral como fila, con las posiciones a lo largo de él como columnas.</numerusform>
            <numerusform>%n laterales como filas, con las posiciones a lo largo de ellos como columnas.</numerusform>
        </translation>
    </message>
    <message>
        <location line="+18"/>
        <source>The lowest lateral is %1 at %2 % of the mean, the highest %3 at %4 %.</source>
        <translation>El lateral más bajo es %1, al %2 % de la media; el más alto, %3, al %4 %.</translation>
    </message>
    <message numerus="yes">
        <location line="+15"/>
        <source>%n emitter(s) on the map gave no water.</source>
        <translation>
            <numerusform>%n emisor del mapa no dio agua.</numerusform>
            <numerusform>%n emisores del mapa no dieron agua.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+3"/>
        <source>%n pressure reading(s) stand at their places.</source>
        <translation>
            <numerusform>%n lectura de presión figura en su lugar.</numerusform>
            <numerusform>%n lecturas de presión figuran en sus lugares.</numerusform>
        </translation>
    </message>
    <message>
        <location line="+50"/>
        <source>%1: %2 gal/hr (%3 L/hr), %4 % of the mean</source>
        <translation>%1: %2 gal/hr (%3 L/hr), %4 % de la media</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>%1: no water</source>
        <translation>%1: sin agua</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1: excluded: %2</source>
        <translation>%1: excluida: %2</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1: no figure</source>
        <translation>%1: sin cifra</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1: not usable: %2</source>
        <translation>%1: no utilizable: %2</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>lateral %1, %2 m from its inlet</source>
        <translation>lateral %1, a %2 m de su entrada</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>lateral %1, %2 ft from its inlet</source>
        <translation>lateral %1, a %2 ft de su entrada</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>lateral %1, number %2 from its inlet</source>
        <translation>lateral %1, número %2 desde su entrada</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>lateral %1, position %2</source>
        <translation>lateral %1, posición %2</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>lateral %1, no position</source>
        <translation>lateral %1, sin posición</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1; %2</source>
        <translation>%1; %2</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Pressure %1 at lateral %2, position %3</source>
        <translation>Presión %1 en el lateral %2, posición %3</translation>
    </message>
    <message>
        <location line="+161"/>
        <source>Percent of the mean:</source>
        <translation>Porcentaje de la media:</translation>
    </message>
    <message>
        <location line="+5"/>
        <location line="+30"/>
        <source>%1 %</source>
        <translation>%1 %</translation>
    </message>
    <message>
        <location line="+38"/>
        <source>No water</source>
        <translation>Sin agua</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Excluded</source>
        <translation>Excluida</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Not usable</source>
        <translation>No utilizable</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Pressure read there</source>
        <translation>Presión medida allí</translation>
    </message>
    <message>
        <location line="+60"/>
        <source>No reading has a lateral yet. Give the readings their laterals and positions, for example from their labels (Edit menu), and the map shows the block.</source>
        <translation>Ninguna lectura tiene lateral todavía. Asigne a las lecturas sus laterales y posiciones, por ejemplo a partir de sus etiquetas (menú Editar), y el mapa mostrará el bloque.</translation>
    </message>
</context>
<context>
    <name>ChangeReadingsCommand</name>
    <message>
        <location filename="../gui/survey/undo_commands.cpp" line="+31"/>
        <source>Add Reading %1</source>
        <translation>añadir lectura %1</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Edit Reading %1</source>
        <translation>editar lectura %1</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Insert Reading</source>
        <translation>insertar lectura</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Insert %1 Readings</source>
        <translation>insertar %1 lecturas</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Delete Reading %1</source>
        <translation>eliminar lectura %1</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Delete %1 Readings</source>
        <translation>eliminar %1 lecturas</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Paste</source>
        <translation>pegar</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Import %1 Readings</source>
        <translation>importar %1 lecturas</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Use Reading %1 Again</source>
        <translation>volver a usar la lectura %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Exclude Reading %1</source>
        <translation>excluir lectura %1</translation>
    </message>
</context>
<context>
    <name>ChangeWateringCommand</name>
    <message>
        <location line="+27"/>
        <source>Change Watering Plan</source>
        <translation>cambiar el plan de riego</translation>
    </message>
</context>
<context>
    <name>CompareChooser</name>
    <message>
        <location filename="../gui/survey/compare_chooser.cpp" line="+17"/>
        <location line="+45"/>
        <source>Compare With</source>
        <translation>Comparar con</translation>
    </message>
    <message>
        <location line="-44"/>
        <source>Tick the other surveys of this zone to compare this one with. They are shown by date, the earliest first.</source>
        <translation>Marque las otras evaluaciones de este sector con las que comparar esta. Se muestran por fecha, la más antigua primero.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Surveys to compare with</source>
        <translation>Evaluaciones con las que comparar</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&amp;Compare</source>
        <translation>&amp;Comparar</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Other File…</source>
        <translation>&amp;Otro archivo…</translation>
    </message>
    <message>
        <location line="+36"/>
        <source>Surveys (*.rivulox-survey)</source>
        <translation>Evaluaciones (*.rivulox-survey)</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>CSV files (*.csv *.txt)</source>
        <translation>Archivos CSV (*.csv *.txt)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>All files (*)</source>
        <translation>Todos los archivos (*)</translation>
    </message>
</context>
<context>
    <name>CompareView</name>
    <message>
        <location filename="../gui/survey/compare_view.cpp" line="+61"/>
        <source>Each emitter&apos;s flow in each survey</source>
        <translation>El caudal de cada emisor en cada evaluación</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>DU_lq over the dates of the surveys</source>
        <translation>La UDcm en las fechas de las evaluaciones</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Compare Surveys - Rivulox Survey</source>
        <translation>Comparar evaluaciones - Rivulox Survey</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>The zone&apos;s figures in each survey and their change</source>
        <translation>Las cifras del sector en cada evaluación y su cambio</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>The emitters by status, with their figures in each survey</source>
        <translation>Los emisores por estado, con sus cifras en cada evaluación</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Each lateral&apos;s mean flow in each survey</source>
        <translation>El caudal medio de cada lateral en cada evaluación</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>&amp;Emitters by status</source>
        <translation>&amp;Emisores por estado</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>By &amp;lateral</source>
        <translation>Por &amp;lateral</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Flow by emitter</source>
        <translation>Caudal por e&amp;misor</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;DU_lq over time</source>
        <translation>&amp;UDcm en el tiempo</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Export PDF &amp;Report…</source>
        <translation>Exportar &amp;informe PDF…</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Print…</source>
        <translation>Im&amp;primir…</translation>
    </message>
    <message>
        <location line="+53"/>
        <source>This survey</source>
        <translation>Esta evaluación</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>%1 (this survey)</source>
        <translation>%1 (esta evaluación)</translation>
    </message>
    <message numerus="yes">
        <location line="+9"/>
        <source>%n survey(s) of this zone compared, the earliest first.</source>
        <translation>
            <numerusform>%n evaluación de este sector comparada, la más antigua primero.</numerusform>
            <numerusform>%n evaluaciones de este sector comparadas, la más antigua primero.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+2"/>
        <source>%n survey(s) of %1 compared, the earliest first.</source>
        <translation>
            <numerusform>%n evaluación de %1 comparada, la más antigua primero.</numerusform>
            <numerusform>%n evaluaciones de %1 comparadas, la más antigua primero.</numerusform>
        </translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Figure</source>
        <translation>Cifra</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Change, first to last</source>
        <translation>Cambio, de la primera a la última</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>not defined</source>
        <translation>sin definir</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Emitter</source>
        <translation>Emisor</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Status</source>
        <translation>Estado</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>Lateral (mean flow)</source>
        <translation>Lateral (caudal medio)</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Each emitter&apos;s flow in each survey (gal/hr)</source>
        <translation>Caudal de cada emisor en cada evaluación (gal/hr)</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>gal/hr</source>
        <translation>gal/hr</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>DU_lq over the dates of the surveys (%)</source>
        <translation>UDcm en las fechas de las evaluaciones (%)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>DU_lq</source>
        <translation>UDcm</translation>
    </message>
    <message>
        <location line="+35"/>
        <source>Rivulox Survey</source>
        <translation>Rivulox Survey</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Cannot write the report &quot;%1&quot;.

%2</source>
        <translation>No se puede escribir el informe &quot;%1&quot;.

%2</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Export Comparison as PDF</source>
        <translation>Exportar la comparación como PDF</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>comparison.pdf</source>
        <translation>comparacion.pdf</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>PDF files (*.pdf)</source>
        <translation>Archivos PDF (*.pdf)</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Print Comparison</source>
        <translation>Imprimir la comparación</translation>
    </message>
</context>
<context>
    <name>ComparisonReport</name>
    <message>
        <location filename="../gui/survey/compare_report.cpp" line="+35"/>
        <location line="+74"/>
        <source>Surveys compared</source>
        <translation>Evaluaciones comparadas</translation>
    </message>
    <message>
        <location line="-73"/>
        <location line="+74"/>
        <source>%1: surveys compared</source>
        <translation>%1: evaluaciones comparadas</translation>
    </message>
    <message>
        <location line="-70"/>
        <source>Figure</source>
        <translation>Cifra</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Change, first to last</source>
        <translation>Cambio, de la primera a la última</translation>
    </message>
    <message numerus="yes">
        <location line="+15"/>
        <source>%n emitter(s) changed from the first survey to the last.</source>
        <translation>
            <numerusform>%n emisor cambió de la primera evaluación a la última.</numerusform>
            <numerusform>%n emisores cambiaron de la primera evaluación a la última.</numerusform>
        </translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Emitter</source>
        <translation>Emisor</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Status</source>
        <translation>Estado</translation>
    </message>
</context>
<context>
    <name>ComparisonTexts</name>
    <message>
        <source>excellent</source>
        <translation type="vanished">excelente</translation>
    </message>
    <message>
        <source>good</source>
        <translation type="vanished">buena</translation>
    </message>
    <message>
        <source>fair</source>
        <translation type="vanished">aceptable</translation>
    </message>
    <message>
        <source>poor</source>
        <translation type="vanished">deficiente</translation>
    </message>
    <message>
        <location filename="../gui/survey/compare_texts.cpp" line="+36"/>
        <source>fixed</source>
        <translation>corregido</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>still low</source>
        <translation>sigue bajo</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>still high</source>
        <translation>sigue alto</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>newly low</source>
        <translation>ahora bajo</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>newly high</source>
        <translation>ahora alto</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>steady</source>
        <translation>estable</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>not comparable</source>
        <translation>no comparable</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>only in the first survey</source>
        <translation>solo en la primera evaluación</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>only in the last survey</source>
        <translation>solo en la última evaluación</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>only in the surveys between</source>
        <translation>solo en las evaluaciones intermedias</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>given twice in a survey</source>
        <translation>duplicado en una evaluación</translation>
    </message>
    <message>
        <source>low</source>
        <translation type="vanished">bajo</translation>
    </message>
    <message>
        <source>high</source>
        <translation type="vanished">alto</translation>
    </message>
    <message>
        <source>no water</source>
        <translation type="vanished">sin agua</translation>
    </message>
    <message>
        <source>excluded</source>
        <translation type="vanished">excluida</translation>
    </message>
    <message>
        <source>not usable</source>
        <translation type="vanished">no utilizable</translation>
    </message>
    <message>
        <location line="+27"/>
        <location line="+54"/>
        <source>%1 %</source>
        <comment>a percentage</comment>
        <translation>%1 %</translation>
    </message>
    <message>
        <location line="-53"/>
        <location line="+32"/>
        <location line="+11"/>
        <location line="+45"/>
        <source>not defined</source>
        <translation>sin definir</translation>
    </message>
    <message>
        <location line="-82"/>
        <location line="+8"/>
        <location line="+38"/>
        <source>no change</source>
        <translation>sin cambio</translation>
    </message>
    <message>
        <location line="-45"/>
        <source>%1 points</source>
        <comment>a change of a percentage</comment>
        <translation>%1 puntos</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>DU_lq</source>
        <translation>UDcm</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 %2</source>
        <comment>DU_lq and its rating: 60.2 % poor</comment>
        <translation>%1 %2</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>CV</source>
        <translation>CV</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Us</source>
        <translation>Us</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>CU</source>
        <translation>CUC</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Mean flow</source>
        <translation>Caudal medio</translation>
    </message>
    <message>
        <location line="+4"/>
        <location line="+59"/>
        <source>%1 gal/hr (%2 L/hr)</source>
        <translation>%1 gal/hr (%2 L/hr)</translation>
    </message>
    <message>
        <location line="-48"/>
        <source>Low emitters</source>
        <translation>Emisores bajos</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>High emitters</source>
        <translation>Emisores altos</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>given twice</source>
        <translation>duplicado</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>not in this survey</source>
        <translation>no está en esta evaluación</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>%1 gal/hr, %2 % of the mean</source>
        <translation>%1 gal/hr, %2 % de la media</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 gal/hr, %2 % of the mean, %3</source>
        <translation>%1 gal/hr, %2 % de la media, %3</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>no reading</source>
        <translation>sin lectura</translation>
    </message>
</context>
<context>
    <name>Containers</name>
    <message>
        <location filename="../gui/common/containers.cpp" line="+16"/>
        <source>1/4 cup</source>
        <translation>1/4 de taza</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>1/3 cup</source>
        <translation>1/3 de taza</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>1/2 cup</source>
        <translation>1/2 de taza</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>3/4 cup</source>
        <translation>3/4 de taza</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>1 cup</source>
        <translation>1 taza</translation>
    </message>
</context>
<context>
    <name>DidNotFillDialog</name>
    <message>
        <location filename="../gui/survey/did_not_fill_dialog.cpp" line="+33"/>
        <source>Did Not Fill</source>
        <translation>No llenó</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The container did not fill: record what it caught in the time waited. A dry cup caught 0 mL; it counts as an emitter that gave no water.</source>
        <translation>El recipiente no se llenó: anote lo que recogió en el tiempo esperado. Un recipiente seco recogió 0 mL; cuenta como un emisor que no dio agua.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Seconds waited</source>
        <translation>Segundos esperados</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>mL caught</source>
        <translation>mL recogidos</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Seconds &amp;waited:</source>
        <translation>Segundos &amp;esperados:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>m&amp;L caught:</source>
        <translation>m&amp;L recogidos:</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>It &amp;Filled</source>
        <translation>&amp;Sí se llenó</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The container filled after all: type its time again</source>
        <translation>El recipiente sí se llenó: escriba de nuevo su tiempo</translation>
    </message>
    <message>
        <location line="+43"/>
        <source>Type the seconds waited, more than 0, for example 300</source>
        <translation>Escriba los segundos esperados, más de 0, por ejemplo 300</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Type the mL caught, 0 for a dry cup</source>
        <translation>Escriba los mL recogidos, 0 si el recipiente quedó seco</translation>
    </message>
</context>
<context>
    <name>ExcludeDialog</name>
    <message>
        <location filename="../gui/survey/exclude_dialog.cpp" line="+12"/>
        <source>Exclude Reading %1</source>
        <translation>Excluir la lectura %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Why is this reading left out? (for example: cup knocked over)</source>
        <translation>¿&amp;Por qué se deja fuera esta lectura? (por ejemplo: recipiente volcado)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Why the reading is left out</source>
        <translation>Por qué se deja fuera la lectura</translation>
    </message>
</context>
<context>
    <name>FieldSheet</name>
    <message>
        <location filename="../gui/survey/field_sheet.cpp" line="+75"/>
        <source>Field sheet</source>
        <translation>Hoja de campo</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Field sheet: %1</source>
        <translation>Hoja de campo: %1</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Place: %1</source>
        <translation>Lugar: %1</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Date: %1</source>
        <translation>Fecha: %1</translation>
    </message>
    <message>
        <location line="+4"/>
        <location line="+2"/>
        <source>Method: catch, the mL caught in %1 s</source>
        <translation>Método: aforo, los mL recogidos en %1 s</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 mL cup</source>
        <translation>recipiente de %1 mL</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Method: fill time, the seconds to fill a %1</source>
        <translation>Método: tiempo de llenado, los segundos que tarda en llenarse: %1</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Run the zone until the pressure has settled (a few minutes) before the first reading.</source>
        <translation>Haga funcionar el sector hasta que la presión se estabilice (unos minutos) antes de la primera lectura.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Use the same cup for every reading.</source>
        <translation>Use el mismo recipiente para todas las lecturas.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Leave each cup under its emitter for the catch time, then write the mL caught.</source>
        <translation>Deje cada recipiente bajo su emisor durante el tiempo de aforo y luego anote los mL recogidos.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>An emitter that gave no water: write 0 mL. Never leave it out.</source>
        <translation>Un emisor que no dio agua: anote 0 mL. No lo omita nunca.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Time each cup from when it goes under the emitter until it is full, then write the seconds.</source>
        <translation>Cronometre cada recipiente desde que se coloca bajo el emisor hasta que se llena y luego anote los segundos.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>An emitter that gave no water: wait %1 s, write the mL caught (0 for a dry cup) and &quot;did not fill&quot; in the note. Never leave it out.</source>
        <translation>Un emisor que no dio agua: espere %1 s, anote los mL recogidos (0 si el recipiente está seco) y &quot;no llenó&quot; en la nota. No lo omita nunca.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>A reading that went wrong (a cup knocked over): take it again, or write why in the note.</source>
        <translation>Una lectura que salió mal (un recipiente volcado): repítala o anote el motivo en la nota.</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>#</source>
        <translation>#</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Emitter</source>
        <translation>Emisor</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Lateral</source>
        <translation>Lateral</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Position</source>
        <translation>Pos.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>mL caught</source>
        <translation>mL recogidos</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Seconds</source>
        <translation>Segundos</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Note</source>
        <translation>Nota</translation>
    </message>
    <message>
        <location line="+96"/>
        <source>Before you start</source>
        <translation>Antes de empezar</translation>
    </message>
    <message>
        <location line="+53"/>
        <source>Page %1 of %2</source>
        <translation>Página %1 de %2</translation>
    </message>
</context>
<context>
    <name>FieldTimers</name>
    <message>
        <location filename="../gui/survey/field_timers.cpp" line="+38"/>
        <source>Timer</source>
        <translation>Temporizador</translation>
    </message>
    <message>
        <location line="+35"/>
        <source>The stopwatch stopped with the survey: nothing was entered.</source>
        <translation>El cronómetro se detuvo al cambiar la evaluación: no se introdujo nada.</translation>
    </message>
    <message>
        <location line="+40"/>
        <source>The stopwatch was cancelled: nothing was entered.</source>
        <translation>Se canceló el cronómetro: no se introdujo nada.</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>Choose a reading whose time is still empty, then start timing.</source>
        <translation>Elija una lectura cuyo tiempo esté aún vacío y luego inicie el cronómetro.</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>Stop &amp;Timing (Space)</source>
        <translation>De&amp;tener cronómetro (Espacio)</translation>
    </message>
    <message>
        <location line="+8"/>
        <location line="+35"/>
        <source>The reading being timed was removed: nothing was entered.</source>
        <translation>Se eliminó la lectura que se cronometraba: no se introdujo nada.</translation>
    </message>
    <message>
        <location line="-32"/>
        <location line="+78"/>
        <source>%1 s</source>
        <translation>%1 s</translation>
    </message>
    <message>
        <location line="-74"/>
        <source>Reading %1: %2</source>
        <translation>Lectura %1: %2</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Start &amp;Timing (Space)</source>
        <translation>Cronome&amp;trar (Espacio)</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Less than a tenth of a second: nothing was entered. Press Space to start timing again.</source>
        <translation>Menos de una décima de segundo: no se introdujo nada. Pulse Espacio para volver a cronometrar.</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Reading %1: %2 s entered. Space times the next one.</source>
        <translation>Lectura %1: %2 s introducidos. Espacio cronometra la siguiente.</translation>
    </message>
    <message>
        <location line="+7"/>
        <location line="+29"/>
        <source>Start C&amp;atch Timer</source>
        <translation>Iniciar temporizador de &amp;aforo</translation>
    </message>
    <message>
        <location line="-22"/>
        <source>Give the catch time in the survey&apos;s details to start the catch timer.</source>
        <translation>Indique el tiempo de aforo en los datos de la evaluación para iniciar el temporizador de aforo.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Stop C&amp;atch Timer</source>
        <translation>Detener temporizador de &amp;aforo</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>%1 min %2 s</source>
        <translation>%1 min %2 s</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Catch time left: %1</source>
        <translation>Tiempo de aforo restante: %1</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>The catch time is up: take the cups out now.</source>
        <translation>Se acabó el tiempo de aforo: retire ya los recipientes.</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>The stopwatch stopped with the change of method: nothing was entered.</source>
        <translation>El cronómetro se detuvo al cambiar el método: no se introdujo nada.</translation>
    </message>
</context>
<context>
    <name>HelpForm1</name>
    <message>
        <location filename="../gui/calculator/help_window.ui" line="+26"/>
        <source>Form1</source>
        <translation>Form1</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>This program determines the flow of water coming out of an irrgation emitter. It calculates the flow based on the time that it takes to fill a container of known size (volume).</source>
        <translation>Este programa determina el caudal de agua que sale de un emisor de riego. Calcula el caudal a partir del tiempo que tarda en llenarse un recipiente de tamaño (volumen) conocido.</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>Procedure:</source>
        <translation>Procedimiento:</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>1. Select a container of known volume            (1/4, 1/3, 1/2, 3/4, 1cup)</source>
        <translation>1. Elija un recipiente de volumen conocido (1/4, 1/3, 1/2, 3/4, 1 taza)</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>2. Get a stop watch (or a timer with seconds)</source>
        <translation>2. Use un cronómetro (o reloj con segundos)</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>3. Place the container under the emitter      and start timer</source>
        <translation>3. Ponga el recipiente bajo el emisor y ponga en marcha el cronómetro</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>4. When container is full, stop timer. Record           time that it took to fill container</source>
        <translation>4. Al llenarse el recipiente, pare el cronómetro y anote el tiempo que tardó en llenarse</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>5. Start this program. Select container size             and time that it took to fill container</source>
        <translation>5. Abra este programa. Elija el recipiente y escriba el tiempo que tardó en llenarse</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>6. Press the &quot;Calculate&quot; button</source>
        <translation>6. Pulse el botón &quot;Calcular caudal&quot;</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>7. Flow rate is given in various units</source>
        <translation>7. El caudal se da en varias unidades</translation>
    </message>
</context>
<context>
    <name>LabelPatternDialog</name>
    <message>
        <location filename="../gui/survey/label_fill.cpp" line="+15"/>
        <source>Laterals and Positions from Labels</source>
        <translation>Laterales y posiciones desde las etiquetas</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Label pattern:</source>
        <translation>&amp;Patrón de etiqueta:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Label pattern</source>
        <translation>Patrón de etiqueta</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>{lateral} takes the lateral&apos;s name, {position} the number along it from the inlet, * anything. For labels such as R3-T07-N: R{lateral}-T{position}-*</source>
        <translation>{lateral} toma el nombre del lateral, {position} el número a lo largo de él desde la entrada, * cualquier cosa. Para etiquetas como R3-T07-N: R{lateral}-T{position}-*</translation>
    </message>
</context>
<context>
    <name>LateralChart</name>
    <message>
        <location filename="../gui/survey/lateral_chart.cpp" line="+112"/>
        <source>gal/hr</source>
        <translation>gal/hr</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>No water</source>
        <translation>Sin agua</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Flow along each lateral</source>
        <translation>Caudal a lo largo de cada lateral</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>Readings on the lateral, in the order measured</source>
        <translation>Lecturas del lateral, por orden de medida</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Position from the inlet</source>
        <translation>Posición desde la entrada</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Position from the inlet (m)</source>
        <translation>Posición desde la entrada (m)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Position from the inlet (ft)</source>
        <translation>Posición desde la entrada (ft)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Emitter or tree number from the inlet</source>
        <translation>Número de emisor o de árbol desde la entrada</translation>
    </message>
    <message numerus="yes">
        <location line="+6"/>
        <source>%1; %n reading(s) without a position not shown</source>
        <translation>
            <numerusform>%1; %n lectura sin posición no se muestra</numerusform>
            <numerusform>%1; %n lecturas sin posición no se muestran</numerusform>
        </translation>
    </message>
    <message>
        <location line="+69"/>
        <source>No used reading has a lateral: there is no line to show.</source>
        <translation>Ninguna lectura usada tiene lateral: no hay línea que mostrar.</translation>
    </message>
    <message numerus="yes">
        <location line="+2"/>
        <source>%n lateral(s), each a line of its flow in gal/hr along it.</source>
        <translation>
            <numerusform>%n lateral, una línea de su caudal en gal/hr a lo largo de él.</numerusform>
            <numerusform>%n laterales, cada uno una línea de su caudal en gal/hr a lo largo de él.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>PressureModel</name>
    <message>
        <location filename="../gui/survey/pressure_model.cpp" line="+183"/>
        <source>&quot;%1&quot; is not a number, so the pressure is not placed along its lateral: type the distance from the inlet, for example 12</source>
        <translation>&quot;%1&quot; no es un número, así que la presión no se sitúa a lo largo de su lateral: escriba la distancia desde la entrada, por ejemplo 12</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>&quot;%1&quot; is not a pressure, so it is not used: type the gauge&apos;s reading, a number above 0, for example 20</source>
        <translation>&quot;%1&quot; no es una presión, así que no se usa: escriba la lectura del manómetro, un número mayor que 0, por ejemplo 20</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>No pressure yet: type the gauge&apos;s reading, for example 20</source>
        <translation>Aún no hay presión: escriba la lectura del manómetro, por ejemplo 20</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>%1 %2 is not used: %3</source>
        <translation>%1 %2 no se usa: %3</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>&quot;%1&quot; is not a unit of pressure, so the pressure is not used: pick psi, kPa, bar or m (metres of water head)</source>
        <translation>&quot;%1&quot; no es una unidad de presión, así que la presión no se usa: elija psi, kPa, bar o m (metros de columna de agua)</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>Type a pressure here to add it</source>
        <translation>Escriba aquí una presión para añadirla</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Metres of water head</source>
        <translation>Metros de columna de agua</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>Position along the lateral</source>
        <translation>Posición a lo largo del lateral</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Where it was read, as you name it, for example &quot;R3 inlet&quot;</source>
        <translation>Dónde se leyó, con el nombre que usted le dé, por ejemplo &quot;R3 entrada&quot;</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>psi, kPa, bar or m (metres of water head)</source>
        <translation>psi, kPa, bar o m (metros de columna de agua)</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Label</source>
        <translation>Etiqueta</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Lateral</source>
        <translation>Lateral</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Position</source>
        <translation>Posición</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Pressure</source>
        <translation>Presión</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Unit</source>
        <translation>Unidad</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Note</source>
        <translation>Nota</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>Add Pressure %1</source>
        <translation>añadir presión %1</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Edit Pressure %1</source>
        <translation>editar presión %1</translation>
    </message>
    <message>
        <location line="+41"/>
        <source>Clear Cells</source>
        <translation>vaciar celdas</translation>
    </message>
    <message>
        <location line="+81"/>
        <source>Not pasted: no column of the pressures is named %1. The columns are the table&apos;s: Label, Lateral, Position, Pressure, Unit and Note.</source>
        <translation>No se pegó: ninguna columna de las presiones se llama %1. Las columnas son las de la tabla: Etiqueta, Lateral, Posición, Presión, Unidad y Nota.</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>Paste Pressures</source>
        <translation>pegar presiones</translation>
    </message>
</context>
<context>
    <name>PressureUnitDelegate</name>
    <message>
        <location line="+49"/>
        <source>Metres of water head</source>
        <translation>Metros de columna de agua</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Unit of the pressure</source>
        <translation>Unidad de la presión</translation>
    </message>
</context>
<context>
    <name>QDialog</name>
    <message>
        <location filename="../gui/survey/survey_guide.cpp" line="+36"/>
        <source>Survey Guide</source>
        <translation>Guía de la evaluación</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Survey guide</source>
        <translation>Guía de la evaluación</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message numerus="yes">
        <location filename="../gui/survey/label_fill.cpp" line="+32"/>
        <source>%1 of %n labels matched %2.</source>
        <translation>
            <numerusform>Coincide con %2: %1 de %n etiqueta.</numerusform>
            <numerusform>Coinciden con %2: %1 de %n etiquetas.</numerusform>
        </translation>
    </message>
    <message>
        <location line="+12"/>
        <source>These did not: %1.</source>
        <translation>No coinciden: %1.</translation>
    </message>
    <message numerus="yes">
        <location line="+2"/>
        <source>%n more did not either.</source>
        <translation>
            <numerusform>Tampoco coincide %n más.</numerusform>
            <numerusform>Tampoco coinciden %n más.</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../gui/survey/recovery_copies.cpp" line="+46"/>
        <source>the folder cannot be written</source>
        <translation>no se puede escribir en la carpeta</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>another program holds its lock</source>
        <translation>otro programa tiene su bloqueo</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>no file can be written there (is the disk full?)</source>
        <translation>no se puede escribir ningún archivo allí (¿está lleno el disco?)</translation>
    </message>
    <message>
        <location filename="../gui/survey/survey_report.cpp" line="+155"/>
        <source>%1 %2</source>
        <translation>%1 %2</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Emitters per plant</source>
        <translation>Emisores por planta</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Emitter spacing</source>
        <translation>Separación entre emisores</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Plant spacing</source>
        <translation>Separación entre plantas</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Row spacing</source>
        <translation>Separación entre hileras</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Canopy diameter</source>
        <translation>Diámetro de la copa</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Area a plant</source>
        <translation>Superficie por planta</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>ET a day</source>
        <translation>ET por día</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Kc</source>
        <translation>Kc</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Canopy cover</source>
        <translation>Cobertura de la copa</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+7"/>
        <location line="+3"/>
        <location line="+92"/>
        <source>%1 %</source>
        <translation>%1 %</translation>
    </message>
    <message>
        <location line="-98"/>
        <source>Need a plant a day</source>
        <translation>Necesidad por planta y día</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>DU used</source>
        <translation>UDcm usada</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Leaching</source>
        <translation>Fracción de lavado</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Days between irrigations</source>
        <translation>Días entre riegos</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Longest cycle</source>
        <translation>Ciclo más largo</translation>
    </message>
    <message>
        <location line="+3"/>
        <location line="+182"/>
        <source>none</source>
        <translation>ninguno</translation>
    </message>
    <message>
        <location line="-150"/>
        <source>Watering time</source>
        <translation>Tiempo de riego</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Worked out from</source>
        <translation>Calculado a partir de</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>Lateral</source>
        <translation>Lateral</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>By lateral</source>
        <translation>Por lateral</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>L/hr</source>
        <translation>L/hr</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>gal/hr</source>
        <translation>gal/hr</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>% of mean</source>
        <translation>% de la media</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>DU_lq</source>
        <translation>UDcm</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Low</source>
        <translation>Bajos</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Head to tail</source>
        <translation>Inicio a final</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Spread of the lateral means: %1 % of the zone&apos;s mean</source>
        <translation>Dispersión de las medias de los laterales: %1 % de la media del sector</translation>
    </message>
    <message>
        <source>Cause:</source>
        <translation type="vanished">Causa:</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>Unnamed survey</source>
        <translation>Evaluación sin nombre</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Drip uniformity survey</source>
        <translation>Evaluación de uniformidad del riego por goteo</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Method: catch</source>
        <translation>Método: aforo con recipiente</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>, %1 s each unless given</source>
        <translation>, %1 s cada lectura salvo que se indique otro tiempo</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Method: fill time, default container %1</source>
        <translation>Método: tiempo de llenado, recipiente predeterminado %1</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>; rated flow %1 %2</source>
        <translation>; caudal nominal %1 %2</translation>
    </message>
    <message>
        <source>not defined</source>
        <translation type="vanished">no definida</translation>
    </message>
    <message>
        <location line="+34"/>
        <source>Summary</source>
        <translation>Resumen</translation>
    </message>
    <message>
        <location line="-110"/>
        <location line="+387"/>
        <source>Readings</source>
        <translation>Lecturas</translation>
    </message>
    <message>
        <location line="-535"/>
        <source>Map of the block</source>
        <translation>Mapa del bloque</translation>
    </message>
    <message>
        <location line="+178"/>
        <source>&lt;b&gt;Cause:&lt;/b&gt; %1</source>
        <translation>&lt;b&gt;Causa:&lt;/b&gt; %1</translation>
    </message>
    <message>
        <location line="+58"/>
        <source>DU_lq %1 % &amp;mdash; %2</source>
        <comment>the DU_lq and its rating</comment>
        <translation>UDcm %1 % &amp;mdash; %2</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>DU_lq not defined</source>
        <translation>UDcm sin definir</translation>
    </message>
    <message>
        <location line="+383"/>
        <source>excluded: %1</source>
        <translation>excluida: %1</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>no water</source>
        <translation>sin agua</translation>
    </message>
    <message>
        <location filename="../gui/survey/survey_window.cpp" line="+77"/>
        <source>It is a pipe or a device, not a file. Save what it holds as a file and open that.</source>
        <translation>Es una tubería (pipe) o un dispositivo, no un archivo. Guarde su contenido en un archivo y abra ese archivo.</translation>
    </message>
</context>
<context>
    <name>RecoveryCopies</name>
    <message>
        <location filename="../gui/survey/recovery_copies.cpp" line="+104"/>
        <source>the folder cannot be made</source>
        <translation>no se puede crear la carpeta</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Recovery copies are off: %1 is a symbolic link, and Rivulox Survey keeps its recovery copies only in a folder of its own. Remove the link; until then no copy of your changes is written there, and no file there is offered or removed.</source>
        <translation>Las copias de recuperación están desactivadas: %1 es un enlace simbólico, y Rivulox Survey guarda sus copias de recuperación solo en una carpeta propia. Elimine el enlace; hasta entonces no se escribe allí ninguna copia de sus cambios, ni se ofrece o elimina ningún archivo de allí.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Recovery copies are off: %1 is not a folder. Remove or rename it; until then no copy of your changes is written there, and no file there is offered or removed.</source>
        <translation>Las copias de recuperación están desactivadas: %1 no es una carpeta. Elimínelo o cámbiele el nombre; hasta entonces no se escribe allí ninguna copia de sus cambios, ni se ofrece o elimina ningún archivo de allí.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Recovery copies are off: the folder %1 belongs to another user. Remove it; until then no copy of your changes is written there, and no file there is offered or removed.</source>
        <translation>Las copias de recuperación están desactivadas: la carpeta %1 pertenece a otro usuario. Elimínela; hasta entonces no se escribe allí ninguna copia de sus cambios, ni se ofrece o elimina ningún archivo de allí.</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Your changes have no recovery copy: none can be written into %1 (%2). Trying again each minute; save the survey to keep it.</source>
        <translation>Sus cambios no tienen copia de recuperación: no se puede escribir ninguna en %1 (%2). Se vuelve a intentar cada minuto; guarde la evaluación para conservarla.</translation>
    </message>
    <message>
        <location line="+114"/>
        <source>Rivulox Survey stopped on %1 with changes to %2 that were not saved. Restore them?</source>
        <translation>Rivulox Survey se detuvo el %1 con cambios sin guardar en %2. ¿Desea restaurarlos?</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>a new survey</source>
        <translation>una evaluación nueva</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&quot;%1&quot;</source>
        <translation>&quot;%1&quot;</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The copy stays on disk in %1 either way: that folder cannot be written, so it cannot be removed.</source>
        <translation>La copia queda en el disco, en %1, en cualquier caso: no se puede escribir en esa carpeta, así que no se puede eliminar.</translation>
    </message>
    <message>
        <location line="+5"/>
        <location line="+13"/>
        <source>Rivulox Survey</source>
        <translation>Rivulox Survey</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Cannot restore the recovery copy &quot;%1&quot;; it stays there.</source>
        <translation>No se puede restaurar la copia de recuperación &quot;%1&quot;; queda donde está.</translation>
    </message>
</context>
<context>
    <name>ReportExport</name>
    <message>
        <location filename="../gui/survey/report_export.cpp" line="+41"/>
        <source>&quot;%1&quot; is not a survey document. Make one from a CSV file of readings with &quot;rivulox-calc survey FILE.csv --output FILE.rivulox-survey&quot;, or open the CSV file in the window.</source>
        <translation>&quot;%1&quot; no es un documento de evaluación. Cree uno a partir de un archivo CSV de lecturas con &quot;rivulox-calc survey ARCHIVO.csv --output ARCHIVO.rivulox-survey&quot;, o abra el archivo CSV en la ventana.</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Not enough memory to read &quot;%1&quot;.</source>
        <translation>No hay memoria suficiente para leer &quot;%1&quot;.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Cannot read &quot;%1&quot;: %2</source>
        <translation>No se puede leer &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Not enough memory to write &quot;%1&quot;; nothing was written.</source>
        <translation>No hay memoria suficiente para escribir &quot;%1&quot;; no se escribió nada.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Cannot write &quot;%1&quot;: %2</source>
        <translation>No se puede escribir &quot;%1&quot;: %2</translation>
    </message>
</context>
<context>
    <name>Rivulox</name>
    <message>
        <location filename="../gui/calculator/main_window.ui" line="+26"/>
        <source>Rivulox</source>
        <translation>Rivulox</translation>
    </message>
    <message>
        <location line="+59"/>
        <source>Emitter Rivulox </source>
        <translation>Emisor Rivulox </translation>
    </message>
    <message>
        <location line="+29"/>
        <source>www.rivulox.invalid</source>
        <translation>www.rivulox.invalid</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>Help</source>
        <translation>Ayuda</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>Select container size</source>
        <translation>Elija el recipiente</translation>
    </message>
    <message>
        <location line="+48"/>
        <source>Enter time that it took to fill container (in seconds)</source>
        <translation>Tiempo de llenado del recipiente (en segundos)</translation>
    </message>
    <message>
        <location line="+35"/>
        <source>Clear</source>
        <translation>Borrar</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Calculate Flow</source>
        <translation>Calcular caudal</translation>
    </message>
    <message>
        <location line="+16"/>
        <location line="+128"/>
        <source>Flow in gallons per hour</source>
        <translation>Caudal en galones por hora</translation>
    </message>
    <message>
        <location line="-118"/>
        <source>Flow in gal/hr</source>
        <translation>Caudal gal/hr</translation>
    </message>
    <message>
        <location line="+22"/>
        <location line="+134"/>
        <source>Flow in gallons per minute</source>
        <translation>Caudal en galones por minuto</translation>
    </message>
    <message>
        <location line="-124"/>
        <source>Flow in gal/min</source>
        <translation>Caudal gal/min</translation>
    </message>
    <message>
        <location line="+22"/>
        <location line="+140"/>
        <source>Flow in litres per hour</source>
        <translation>Caudal en litros por hora</translation>
    </message>
    <message>
        <location line="-130"/>
        <source>Flow in L/hr</source>
        <translation>Caudal L/hr</translation>
    </message>
    <message>
        <location line="+22"/>
        <location line="+146"/>
        <source>Flow in cubic centimetres per second</source>
        <translation>Caudal en centímetros cúbicos por segundo</translation>
    </message>
    <message>
        <location line="-136"/>
        <source>Flow in cm^3/s</source>
        <translation>Caudal cm^3/s</translation>
    </message>
    <message>
        <location line="+174"/>
        <source>Quit</source>
        <translation>Salir</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>June 2010</source>
        <translation>Junio 2010</translation>
    </message>
</context>
<context>
    <name>SurveyChart</name>
    <message>
        <location filename="../gui/survey/survey_chart.cpp" line="+85"/>
        <source>Reading, in the order measured</source>
        <translation>Lectura, por orden de medida</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>gal/hr</source>
        <translation>gal/hr</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Chart of the readings</source>
        <translation>Gráfico de las lecturas</translation>
    </message>
    <message>
        <location line="+258"/>
        <source>%1: %2 gal/hr (%3 L/hr)</source>
        <translation>%1: %2 gal/hr (%3 L/hr)</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1, no flow</source>
        <comment>a reading&apos;s label and flow, then that it gave no water</comment>
        <translation>%1, sin caudal</translation>
    </message>
    <message>
        <source>, no flow</source>
        <translation type="vanished">, sin caudal</translation>
    </message>
    <message>
        <location filename="../gui/survey/survey_colours.cpp" line="+32"/>
        <source>Reading</source>
        <translation>Lectura</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Low</source>
        <translation>Bajo</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>High</source>
        <translation>Alto</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>No flow</source>
        <translation>Sin caudal</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Mean</source>
        <translation>Media</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Low-quarter mean</source>
        <translation>Media del cuarto inferior</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Rated</source>
        <translation>Nominal</translation>
    </message>
</context>
<context>
    <name>SurveyClipboard</name>
    <message>
        <location filename="../gui/survey/survey_clipboard.cpp" line="+206"/>
        <source>Not pasted: no column is named %1. The columns are the table&apos;s or those of a CSV file: %2.</source>
        <translation>No se pegó: ninguna columna se llama %1. Las columnas son las de la tabla o las de un archivo CSV: %2.</translation>
    </message>
</context>
<context>
    <name>SurveyDetailsForm</name>
    <message>
        <location filename="../gui/survey/details_form.ui" line="+8"/>
        <source>Survey</source>
        <translation>Evaluación</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>&amp;Name:</source>
        <translation>Nom&amp;bre:</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Survey name</source>
        <translation>Nombre de la evaluación</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Zone 3, north block</source>
        <translation>Sector 3, bloque norte</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>P&amp;lace:</source>
        <translation>&amp;Lugar:</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Place</source>
        <translation>Lugar</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>&amp;Date:</source>
        <translation>Fec&amp;ha:</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Date of the survey</source>
        <translation>Fecha de la evaluación</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>yyyy-MM-dd</source>
        <translation>yyyy-MM-dd</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>&amp;Method:</source>
        <translation>&amp;Método:</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Method</source>
        <translation>Método</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Fill time</source>
        <translation>Llenado</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Catch</source>
        <translation>Aforo</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>&amp;Container:</source>
        <translation>&amp;Recipiente:</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Default container</source>
        <translation>Recipiente por defecto</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>The container of a reading without its own: a cup size, or a volume in mL</source>
        <translation>El recipiente de una lectura que no indica el suyo: una medida de taza o un volumen en mL</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>&amp;Catch seconds:</source>
        <translation>Tiempo de afo&amp;ro:</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Default catch time in seconds</source>
        <translation>Tiempo de aforo por defecto en segundos</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The seconds of a reading without its own</source>
        <translation>Los segundos de una lectura que no indica los suyos</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>&amp;Rated flow:</source>
        <translation>&amp;Nominal:</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Rated flow</source>
        <translation>Caudal nominal</translation>
    </message>
    <message>
        <location line="+3"/>
        <location filename="../gui/survey/details_form.cpp" line="+136"/>
        <source>optional</source>
        <translation>opcional</translation>
    </message>
    <message>
        <location line="+7"/>
        <location line="+3"/>
        <source>Unit of the rated flow</source>
        <translation>Unidad del caudal nominal</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>gal/hr</source>
        <translation>gal/hr</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>L/hr</source>
        <translation>L/hr</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Flag lo&amp;w below:</source>
        <translation>Ba&amp;jo si no llega:</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Flag low below percent of the mean</source>
        <translation>Marcar como bajo por debajo de este porcentaje de la media</translation>
    </message>
    <message>
        <location line="+3"/>
        <location line="+32"/>
        <source> %</source>
        <translation> %</translation>
    </message>
    <message>
        <location line="-13"/>
        <source>Flag high &amp;above:</source>
        <translation>Alto si mayor &amp;que:</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Flag high above percent of the mean</source>
        <translation>Marcar como alto por encima de este porcentaje de la media</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>of the mean</source>
        <translation>de la media</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Give &amp;up after:</source>
        <translation>Pla&amp;zo de espera:</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Seconds to wait before a container is recorded as did not fill</source>
        <translation>Segundos de espera antes de anotar que un recipiente no llenó</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The seconds to wait for a container before recording that it did not fill (Edit &gt; Did Not Fill)</source>
        <translation>Los segundos que se espera a un recipiente antes de anotar que no llenó (Editar &gt; No llenó)</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>seconds</source>
        <translation>s</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Emitters ad&amp;justing:</source>
        <translation>Aj&amp;uste del emisor:</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Emitters&apos; type</source>
        <translation>Tipo de emisor</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>How the emitters&apos; flow follows the pressure (flow = k × pressure^x): pressure-compensating emitters hold it (x = 0), others do not (x = 0.5), unless you give x</source>
        <translation>Cómo sigue el caudal de los emisores a la presión (caudal = k × presión^x): los emisores autocompensados lo mantienen (x = 0), los demás no (x = 0,5), salvo que indique x</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Not stated</source>
        <translation>Sin indicar</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Compensating</source>
        <translation>Autocompensado</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Non-compensating</source>
        <translation>No compensado</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Exponent given</source>
        <translation>Exponente dado</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Exponent:</source>
        <translation>Exponente:</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Exponent of the emitters</source>
        <translation>Exponente de los emisores</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>x of flow = k × pressure^x, from 0 to 1.2; empty for the type&apos;s</source>
        <translation>x de caudal = k × presión^x, de 0 a 1,2; vacío para el del tipo</translation>
    </message>
    <message>
        <location filename="../gui/survey/details_form.cpp" line="+35"/>
        <source>&quot;%1&quot; is no container: pick a cup size or type a volume in mL, for example 250 mL.</source>
        <translation>&quot;%1&quot; no es un recipiente: elija una medida de taza o escriba un volumen en mL, por ejemplo 250 mL.</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>&quot;%1&quot; is not a catch time: type the seconds, for example 60.</source>
        <translation>&quot;%1&quot; no es un tiempo de aforo: escriba los segundos, por ejemplo 60.</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>&quot;%1&quot; is not a give-up time: type the seconds to wait for a container, for example 300.</source>
        <translation>&quot;%1&quot; no es un tiempo de espera: escriba los segundos que esperar a un recipiente, por ejemplo 300.</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>&quot;%1&quot; is not a rated flow: type the emitters&apos; flow from %2 to %3 %4, for example 1, or leave it empty.</source>
        <translation>&quot;%1&quot; no es un caudal nominal: escriba el caudal de los emisores de %2 a %3 %4, por ejemplo 1, o déjelo vacío.</translation>
    </message>
    <message>
        <location line="+38"/>
        <source>&quot;%1&quot; is not an emitters&apos; exponent: type x from 0 to %2, for example 0.5, or leave it empty for the type&apos;s.</source>
        <translation>&quot;%1&quot; no es un exponente de emisor: escriba x de 0 a %2, por ejemplo 0,5, o déjelo vacío para el del tipo.</translation>
    </message>
</context>
<context>
    <name>SurveyModel</name>
    <message>
        <location filename="../gui/survey/survey_model.cpp" line="+126"/>
        <location line="+158"/>
        <source>not usable</source>
        <translation>no utilizable</translation>
    </message>
    <message>
        <location line="-158"/>
        <location line="+155"/>
        <source>excluded</source>
        <translation>excluida</translation>
    </message>
    <message>
        <location line="-96"/>
        <source>Along the lateral from its inlet, in metres</source>
        <translation>A lo largo del lateral desde su entrada, en metros</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Along the lateral from its inlet, in feet</source>
        <translation>A lo largo del lateral desde su entrada, en pies</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Along the lateral from its inlet, as the emitter&apos;s or tree&apos;s number</source>
        <translation>A lo largo del lateral desde su entrada, como número de emisor o de árbol</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Along the lateral from its inlet</source>
        <translation>A lo largo del lateral desde su entrada</translation>
    </message>
    <message>
        <location line="+107"/>
        <source>&quot;%1&quot; is not a number, so the reading is not placed along its lateral: type the distance from the inlet, for example 12</source>
        <translation>&quot;%1&quot; no es un número, así que la lectura no se sitúa a lo largo de su lateral: escriba la distancia desde la entrada, por ejemplo 12</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>&quot;%1&quot; is not a number of seconds, for example 20</source>
        <translation>&quot;%1&quot; no es un número de segundos, por ejemplo 20</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&quot;%1&quot; is not a number of mL, for example 120</source>
        <translation>&quot;%1&quot; no es un número de mL, por ejemplo 120</translation>
    </message>
    <message>
        <location line="+23"/>
        <source> (Edit &gt; Did Not Fill…, Ctrl+D)</source>
        <translation> (Editar &gt; No llenó…, Ctrl+D)</translation>
    </message>
    <message>
        <location line="+64"/>
        <source>excluded: %1</source>
        <translation>excluida: %1</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Type a reading here to add it</source>
        <translation>Escriba aquí una lectura para añadirla</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Excluded: %1</source>
        <translation>Excluida: %1</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>The survey&apos;s default</source>
        <translation>El valor predeterminado de la evaluación</translation>
    </message>
    <message>
        <location line="+81"/>
        <source>gallons per hour</source>
        <translation>galones por hora</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>litres per hour</source>
        <translation>litros por hora</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Position along the lateral</source>
        <translation>Posición a lo largo del lateral</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Emitter</source>
        <translation>Emisor</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Lateral</source>
        <translation>Lateral</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Position</source>
        <translation>Posición</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>mL caught</source>
        <translation>mL recogidos</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Container
or mL</source>
        <translation>Recipiente
o mL</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Seconds</source>
        <translation>Segundos</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>gal/hr</source>
        <translation>gal/hr</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>L/hr</source>
        <translation>L/hr</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>% of
mean</source>
        <translation>% de la
media</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>% of
rated</source>
        <translation>% del
nominal</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Flag</source>
        <translation>Marca</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Note</source>
        <translation>Nota</translation>
    </message>
    <message>
        <location line="+41"/>
        <source>Change Method</source>
        <translation>cambiar el método</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Change Details</source>
        <translation>cambiar los datos</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>Some saved watering values cannot be read: %1. They stay in the survey as they are until you enter new ones.</source>
        <translation>Algunos valores de riego guardados no se pueden leer: %1. Se conservan en la evaluación tal como están hasta que introduzca otros.</translation>
    </message>
    <message>
        <location line="+52"/>
        <source>Clear Cells</source>
        <translation>vaciar celdas</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Delete Reading %1</source>
        <translation>eliminar lectura %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Delete %1 Readings</source>
        <translation>eliminar %1 lecturas</translation>
    </message>
    <message>
        <location line="+39"/>
        <source>Did Not Fill, Reading %1</source>
        <translation>no llenó, lectura %1</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Filled, Reading %1</source>
        <translation>se llenó, lectura %1</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Laterals and Positions from Labels</source>
        <translation>laterales y posiciones desde las etiquetas</translation>
    </message>
</context>
<context>
    <name>SurveySummaryView</name>
    <message>
        <location filename="../gui/survey/summary_view.ui" line="+8"/>
        <source>Summary</source>
        <translation>Resumen</translation>
    </message>
    <message>
        <location line="+9"/>
        <location filename="../gui/survey/summary_view.cpp" line="+86"/>
        <source>DU_lq not defined</source>
        <translation>UDcm sin definir</translation>
    </message>
    <message>
        <location line="+88"/>
        <source>By lateral</source>
        <translation>Por lateral</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Figures by lateral</source>
        <translation>Cifras por lateral</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Each lateral&apos;s readings, its mean flow, its mean as a percent of the zone&apos;s mean, its DU_lq (with 4 readings or more), its low emitters, and the change of flow from its head to its tail (negative: the end gets less).</source>
        <translation>Las lecturas de cada lateral, su caudal medio, su media como porcentaje de la media del sector, su UDcm (con 4 lecturas o más), sus emisores bajos y el cambio de caudal del inicio al final (negativo: el final recibe menos).</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>Lateral</source>
        <translation>Lateral</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Count</source>
        <translation>N.º</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>gal/hr</source>
        <translation>gal/hr</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>% of
    mean</source>
        <translation>% de la
media</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>DU_lq</source>
        <translation>UDcm</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Low</source>
        <translation>Bajos</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Head to
    tail</source>
        <translation>Inicio a
final</translation>
    </message>
    <message>
        <location line="+46"/>
        <source>Readings used:</source>
        <translation>Lecturas usadas:</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Readings used</source>
        <translation>Lecturas usadas</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Mean flow:</source>
        <translation>Caudal medio:</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Mean flow</source>
        <translation>Caudal medio</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Lowest:</source>
        <translation>Mínimo:</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Lowest</source>
        <translation>Mínimo</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Highest:</source>
        <translation>Máximo:</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Highest</source>
        <translation>Máximo</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>CV:</source>
        <translation>CV:</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>CV</source>
        <translation>CV</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Us:</source>
        <translation>Us:</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Us</source>
        <translation>Us</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>CU:</source>
        <translation>CUC:</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>CU</source>
        <translation>CUC</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Low emitters:</source>
        <translation>Emisores bajos:</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Low emitters</source>
        <translation>Emisores bajos</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>High emitters:</source>
        <translation>Emisores altos:</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>High emitters</source>
        <translation>Emisores altos</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Mean % of rated:</source>
        <translation>% del nominal:</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Mean % of rated</source>
        <translation>Media en % del nominal</translation>
    </message>
    <message>
        <location filename="../gui/survey/summary_view.cpp" line="-20"/>
        <location line="+10"/>
        <location line="+33"/>
        <source>not defined</source>
        <translation>sin definir</translation>
    </message>
    <message>
        <location line="-41"/>
        <location line="+159"/>
        <source>%1 gal/hr (%2 L/hr)</source>
        <translation>%1 gal/hr (%2 L/hr)</translation>
    </message>
    <message>
        <location line="-135"/>
        <source>Distribution uniformity of the low quarter: %1</source>
        <translation>Uniformidad de distribución del cuarto inferior: %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Distribution uniformity of the low quarter</source>
        <translation>Uniformidad de distribución del cuarto inferior</translation>
    </message>
    <message numerus="yes">
        <location line="+72"/>
        <source>Pressure part: DU %1 % from %n pressure reading(s), exponent %2</source>
        <translation>
            <numerusform>Parte de la presión: UD %1 % con %n lectura de presión, exponente %2</numerusform>
            <numerusform>Parte de la presión: UD %1 % con %n lecturas de presión, exponente %2</numerusform>
        </translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Emitter part: DU %1 %, each flow corrected to the mean pressure</source>
        <translation>Parte de los emisores: UD %1 %, cada caudal corregido a la presión media</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Estimated DU: %1 % (measured DU_lq %2 %)</source>
        <translation>UD estimada: %1 % (UDcm medida %2 %)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Estimated DU: %1 %</source>
        <translation>UD estimada: %1 %</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Pressure&apos;s share of the unevenness: %1 %</source>
        <translation>Parte de la desigualdad debida a la presión: %1 %</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>%1 %</source>
        <translation>%1 %</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>Spread of the lateral means: %1 % of the zone&apos;s mean</source>
        <translation>Dispersión de las medias de los laterales: %1 % de la media del sector</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Cause: %1</source>
        <translation>Causa: %1</translation>
    </message>
</context>
<context>
    <name>SurveyWindow</name>
    <message>
        <location filename="../gui/survey/survey_window.ui" line="+16"/>
        <location filename="../gui/survey/survey_window.cpp" line="+336"/>
        <location line="+26"/>
        <location line="+41"/>
        <location line="+44"/>
        <location line="+83"/>
        <location line="+81"/>
        <source>Rivulox Survey</source>
        <translation>Rivulox Survey</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Readings and pressures</source>
        <translation>Lecturas y presiones</translation>
    </message>
    <message>
        <location line="+10"/>
        <location line="+18"/>
        <source>Readings</source>
        <translation>Lecturas</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>One row per emitter. Type a time and press Enter for the next.</source>
        <translation>Una fila por emisor. Escriba un tiempo y pulse Intro para pasar al siguiente.</translation>
    </message>
    <message>
        <location line="+14"/>
        <location line="+18"/>
        <source>Pressures</source>
        <translation>Presiones</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>One row per gauge reading on a lateral, at its inlet, its end or between. Type a pressure and press Enter for the next.</source>
        <translation>Una fila por lectura de manómetro en un lateral: en su entrada, en su final o entre ambos. Escriba una presión y pulse Intro para pasar a la siguiente.</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Pictures of the survey</source>
        <translation>Gráficos de la evaluación</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Chart</source>
        <translation>Gráfico</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Map</source>
        <translation>Mapa</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Along laterals</source>
        <translation>Por laterales</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Watering time</source>
        <translation>Tiempo de riego</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>&amp;File</source>
        <translation>&amp;Archivo</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Open &amp;Recent</source>
        <translation>Abrir &amp;reciente</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>&amp;Edit</source>
        <translation>&amp;Editar</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>&amp;Help</source>
        <translation>A&amp;yuda</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>&amp;New</source>
        <translation>&amp;Nueva</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Ctrl+N</source>
        <translation>Ctrl+N</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>New Survey of This &amp;Zone</source>
        <translation>Nueva evaluación de este sec&amp;tor</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>A new survey of this zone: its details, method and emitters, with nothing measured</source>
        <translation>Una evaluación nueva de este sector: sus datos, método y emisores, sin nada medido</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Lay Out &amp;Block…</source>
        <translation>Distribuir el &amp;bloque…</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>A new survey with a row for each emitter to measure: its laterals, the positions along them and the emitters at each, labelled in walking order</source>
        <translation>Una evaluación nueva con una fila por cada emisor que medir: sus laterales, las posiciones a lo largo de ellos y los emisores de cada una, etiquetados en el orden del recorrido</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Show Laterals and P&amp;ositions</source>
        <translation>Mostrar laterales y p&amp;osiciones</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Show each reading&apos;s lateral and its position along it in the table</source>
        <translation>Mostrar en la tabla el lateral de cada lectura y su posición a lo largo de él</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Co&amp;mpare With…</source>
        <translation>Co&amp;mparar con…</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Compare this survey with other surveys of the zone</source>
        <translation>Comparar esta evaluación con otras del mismo sector</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>&amp;Open…</source>
        <translation>&amp;Abrir…</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Ctrl+O</source>
        <translation>Ctrl+O</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>&amp;Save</source>
        <translation>&amp;Guardar</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Ctrl+S</source>
        <translation>Ctrl+S</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Save &amp;As…</source>
        <translation>Guardar &amp;como…</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Ctrl+Shift+S</source>
        <translation>Ctrl+Shift+S</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>&amp;Import CSV…</source>
        <translation>&amp;Importar CSV…</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>&amp;Export CSV…</source>
        <translation>&amp;Exportar CSV…</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Export PD&amp;F Report…</source>
        <translation>Exportar in&amp;forme PDF…</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>&amp;Print…</source>
        <translation>Im&amp;primir…</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Ctrl+P</source>
        <translation>Ctrl+P</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Export Field Sheet as P&amp;DF…</source>
        <translation>Exportar hoja de campo en P&amp;DF…</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Print Field Shee&amp;t…</source>
        <translation>Imprimir &amp;hoja de campo…</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>&amp;Quit</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Ctrl+Q</source>
        <translation>Ctrl+Q</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>&amp;Copy</source>
        <translation>&amp;Copiar</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Ctrl+C</source>
        <translation>Ctrl+C</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>&amp;Paste</source>
        <translation>&amp;Pegar</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Ctrl+V</source>
        <translation>Ctrl+V</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>&amp;Insert Reading</source>
        <translation>&amp;Insertar lectura</translation>
    </message>
    <message>
        <location line="+3"/>
        <location filename="../gui/survey/survey_window.cpp" line="-392"/>
        <source>Ctrl++</source>
        <translation>Ctrl++</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Show Pre&amp;ssures</source>
        <translation>Mostrar pre&amp;siones</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Show the pressures read on the laterals in place of the readings, and back</source>
        <translation>Mostrar las presiones leídas en los laterales en lugar de las lecturas, y volver</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Ctrl+Shift+P</source>
        <translation>Ctrl+Shift+P</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>C&amp;lear Cells</source>
        <translation>&amp;Vaciar celdas</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Del</source>
        <translation>Del</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>&amp;Delete Readings</source>
        <translation>&amp;Eliminar lecturas</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Ctrl+-</source>
        <translation>Ctrl+-</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>&amp;Exclude Reading…</source>
        <translation>E&amp;xcluir lectura…</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Ctrl+E</source>
        <translation>Ctrl+E</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Laterals and Positions &amp;from Labels…</source>
        <translation>&amp;Laterales y posiciones desde etiquetas…</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Fill each reading&apos;s lateral and position from its label, by a pattern such as R{lateral}-T{position}-*</source>
        <translation>Rellenar el lateral y la posición de cada lectura a partir de su etiqueta, con un patrón como R{lateral}-T{position}-*</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Did &amp;Not Fill…</source>
        <translation>&amp;No llenó…</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Record that the current reading&apos;s container did not fill: the mL caught in the seconds waited</source>
        <translation>Anotar que el recipiente de la lectura actual no se llenó: los mL recogidos en los segundos esperados</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Ctrl+D</source>
        <translation>Ctrl+D</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Start &amp;Timing (Space)</source>
        <translation>Cronome&amp;trar (Espacio)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Time the current reading&apos;s fill: Space on its empty time cell starts the stopwatch, Space again enters the seconds, Esc cancels</source>
        <translation>Cronometrar el llenado de la lectura actual: Espacio en su celda de tiempo vacía pone en marcha el cronómetro, Espacio otra vez anota los segundos, Esc cancela</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Start C&amp;atch Timer</source>
        <translation>Iniciar temporizador de &amp;aforo</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Count the catch time down and say when the cups come out</source>
        <translation>Contar hacia atrás el tiempo de aforo y avisar cuándo retirar los recipientes</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Ctrl+T</source>
        <translation>Ctrl+T</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Survey &amp;Guide</source>
        <translation>&amp;Guía de la evaluación</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>F1</source>
        <translation>F1</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>&amp;About Rivulox Survey</source>
        <translation>&amp;Acerca de Rivulox Survey</translation>
    </message>
    <message>
        <location filename="../gui/survey/survey_window.cpp" line="-211"/>
        <source>Surveys (*.rivulox-survey)</source>
        <translation>Evaluaciones (*.rivulox-survey)</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>CSV files (*.csv *.txt)</source>
        <translation>Archivos CSV (*.csv *.txt)</translation>
    </message>
    <message>
        <location line="+197"/>
        <source>&amp;Undo</source>
        <translation>&amp;Deshacer</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Redo</source>
        <translation>&amp;Rehacer</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Ctrl+Shift+=</source>
        <translation>Ctrl+Shift+=</translation>
    </message>
    <message>
        <location line="+106"/>
        <source>untitled.rivulox-survey</source>
        <translation>sin-nombre.rivulox-survey</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>%1[*] - Rivulox Survey</source>
        <translation>%1[*] - Rivulox Survey</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>The new survey</source>
        <translation>La evaluación nueva</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&quot;%1&quot;</source>
        <translation>&quot;%1&quot;</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 has changes that are not saved. Save them?</source>
        <translation>%1 tiene cambios sin guardar. ¿Desea guardarlos?</translation>
    </message>
    <message>
        <location line="+10"/>
        <location line="+19"/>
        <source>Cannot open &quot;%1&quot;.</source>
        <translation>No se puede abrir &quot;%1&quot;.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Opened %1</source>
        <translation>Se abrió %1</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>&quot;%1&quot; is not a survey document. If it is a CSV file of readings, import them as a new survey?</source>
        <translation>&quot;%1&quot; no es un documento de evaluación. Si es un archivo CSV de lecturas, ¿desea importarlas como una evaluación nueva?</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>&amp;Import as New Survey</source>
        <translation>&amp;Importar como evaluación nueva</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>Cannot save &quot;%1&quot;.</source>
        <translation>No se puede guardar &quot;%1&quot;.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Saved %1</source>
        <translation>Se guardó %1</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>&quot;%1&quot; was changed by another program since it was opened or saved here. Saving now replaces that version with this one.</source>
        <translation>Otro programa modificó &quot;%1&quot; después de abrirlo o guardarlo aquí. Si guarda ahora, esta versión sustituye a aquella.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Open the Other Version discards the changes made here.</source>
        <translation>Abrir la otra versión descarta los cambios hechos aquí.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Save Anyway</source>
        <translation>&amp;Guardar de todos modos</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Open the Other Version</source>
        <translation>&amp;Abrir la otra versión</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>&quot;%1&quot; was changed by another program. Saving will ask before it replaces that version.</source>
        <translation>Otro programa modificó &quot;%1&quot;. Al guardar se le preguntará antes de sustituir esa versión.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>&quot;%1&quot; was changed by another program.</source>
        <translation>Otro programa modificó &quot;%1&quot;.</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>&amp;Reload</source>
        <translation>&amp;Recargar</translation>
    </message>
    <message>
        <location line="+17"/>
        <location line="+356"/>
        <source>survey</source>
        <translation>evaluación</translation>
    </message>
    <message>
        <location line="-352"/>
        <source>Save Survey</source>
        <translation>Guardar evaluación</translation>
    </message>
    <message>
        <location line="+13"/>
        <location line="+9"/>
        <location line="+29"/>
        <source>Cannot import &quot;%1&quot;.</source>
        <translation>No se puede importar &quot;%1&quot;.</translation>
    </message>
    <message>
        <location line="-18"/>
        <source>and %1 more rows
</source>
        <translation>y %1 filas más
</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Some rows of &quot;%1&quot; cannot be used:

%2
Import the %3 other readings without them?</source>
        <translation>Algunas filas de &quot;%1&quot; no se pueden usar:

%2
¿Desea importar las otras %3 lecturas sin ellas?</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Import the Others</source>
        <translation>Importar las demás</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>It holds no readings.</source>
        <translation>No contiene lecturas.</translation>
    </message>
    <message numerus="yes">
        <location line="+25"/>
        <source>%n unnamed column(s) of &quot;%1&quot; were not imported: a survey keeps only its own columns. The CSV file still holds them.</source>
        <translation>
            <numerusform>No se importó %n columna sin nombre de &quot;%1&quot;: una evaluación solo guarda sus propias columnas. El archivo CSV la sigue conteniendo.</numerusform>
            <numerusform>No se importaron %n columnas sin nombre de &quot;%1&quot;: una evaluación solo guarda sus propias columnas. El archivo CSV las sigue conteniendo.</numerusform>
        </translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The columns %1 of &quot;%2&quot; were not imported: a survey keeps only its own columns. The CSV file still holds them.</source>
        <translation>No se importaron las columnas %1 de &quot;%2&quot;: una evaluación solo guarda sus propias columnas. El archivo CSV las sigue conteniendo.</translation>
    </message>
    <message numerus="yes">
        <location line="+3"/>
        <source>The columns %1 and %n unnamed column(s) of &quot;%2&quot; were not imported: a survey keeps only its own columns. The CSV file still holds them.</source>
        <translation>
            <numerusform>No se importaron de &quot;%2&quot; las columnas %1 y %n columna sin nombre: una evaluación solo guarda sus propias columnas. El archivo CSV las sigue conteniendo.</numerusform>
            <numerusform>No se importaron de &quot;%2&quot; las columnas %1 y %n columnas sin nombre: una evaluación solo guarda sus propias columnas. El archivo CSV las sigue conteniendo.</numerusform>
        </translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Imported %1 readings from %2 as a new survey</source>
        <translation>Se importaron %1 lecturas de %2 como evaluación nueva</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>&quot;%1&quot; holds %2 readings. Add them after this survey&apos;s %3, or open them as a new survey?</source>
        <translation>&quot;%1&quot; contiene %2 lecturas. ¿Desea añadirlas tras las %3 de esta evaluación o abrirlas como una evaluación nueva?</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>&amp;Add to This Survey</source>
        <translation>&amp;Añadir a esta evaluación</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Open as &amp;New Survey</source>
        <translation>Abrir como evaluación &amp;nueva</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Import %1</source>
        <translation>importar %1</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Import Pressures</source>
        <translation>importar presiones</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Cannot export &quot;%1&quot;.</source>
        <translation>No se puede exportar &quot;%1&quot;.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Exported %1</source>
        <translation>Se exportó %1</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>Writing the report…</source>
        <translation>Escribiendo el informe…</translation>
    </message>
    <message>
        <location line="+0"/>
        <location line="+190"/>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <location line="-184"/>
        <source>The report was not written.</source>
        <translation>No se escribió el informe.</translation>
    </message>
    <message>
        <location line="+6"/>
        <location line="+9"/>
        <source>Cannot write the report &quot;%1&quot;.</source>
        <translation>No se puede escribir el informe &quot;%1&quot;.</translation>
    </message>
    <message>
        <location line="+4"/>
        <location line="+190"/>
        <source>Wrote %1</source>
        <translation>Se escribió %1</translation>
    </message>
    <message>
        <location line="-168"/>
        <source>&amp;%1 %2</source>
        <translation>&amp;%1 %2</translation>
    </message>
    <message numerus="yes">
        <location line="+35"/>
        <source>Laid out %n reading(s): type each one&apos;s measurement and press Enter for the next.</source>
        <translation>
            <numerusform>Se preparó %n lectura: escriba su medida y pulse Intro.</numerusform>
            <numerusform>Se prepararon %n lecturas: escriba la medida de cada una y pulse Intro para pasar a la siguiente.</numerusform>
        </translation>
    </message>
    <message>
        <location line="+38"/>
        <location line="+7"/>
        <source>Cannot compare with &quot;%1&quot;.</source>
        <translation>No se puede comparar con &quot;%1&quot;.</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Open Survey</source>
        <translation>Abrir evaluación</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Import CSV</source>
        <translation>Importar CSV</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Export CSV</source>
        <translation>Exportar CSV</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Export PDF Report</source>
        <translation>Exportar informe PDF</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+24"/>
        <source>PDF files (*.pdf)</source>
        <translation>Archivos PDF (*.pdf)</translation>
    </message>
    <message>
        <location line="-14"/>
        <source>Print Survey Report</source>
        <translation>Imprimir el informe de la evaluación</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Printing the report…</source>
        <translation>Imprimiendo el informe…</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Export Field Sheet as PDF</source>
        <translation>Exportar hoja de campo en PDF</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1-field-sheet.pdf</source>
        <comment>the file name offered: the survey&apos;s, then this</comment>
        <translation>%1-hoja-de-campo.pdf</translation>
    </message>
    <message>
        <source>-field-sheet</source>
        <translation type="vanished">-hoja-de-campo</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Cannot write the field sheet &quot;%1&quot;.</source>
        <translation>No se puede escribir la hoja de campo &quot;%1&quot;.</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Print Field Sheet</source>
        <translation>Imprimir hoja de campo</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>About Rivulox Survey</source>
        <translation>Acerca de Rivulox Survey</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&lt;p&gt;&lt;b&gt;Rivulox Survey %1&lt;/b&gt;&lt;/p&gt;&lt;p&gt;The uniformity of a drip zone from the readings of its emitters: distribution uniformity of the low quarter, spread and weak emitters.&lt;/p&gt;&lt;p&gt;Licensed under the GNU General Public License, version 3 or later.&lt;/p&gt;</source>
        <translation>&lt;p&gt;&lt;b&gt;Rivulox Survey %1&lt;/b&gt;&lt;/p&gt;&lt;p&gt;La uniformidad de un sector de goteo a partir de las lecturas de sus emisores: uniformidad de distribución del cuarto inferior (UDcm), dispersión y emisores débiles.&lt;/p&gt;&lt;p&gt;Con licencia GNU General Public License, versión 3 o posterior.&lt;/p&gt;</translation>
    </message>
    <message>
        <location line="+88"/>
        <source>Did Not Fill, Reading %1</source>
        <translation>No llenó, lectura %1</translation>
    </message>
    <message>
        <location line="+60"/>
        <source>Laterals and Positions from Labels</source>
        <translation>Laterales y posiciones desde las etiquetas</translation>
    </message>
</context>
<context>
    <name>WarningBar</name>
    <message>
        <location filename="../gui/survey/warning_bar.cpp" line="+25"/>
        <source>Warning</source>
        <translation>Aviso</translation>
    </message>
</context>
<context>
    <name>WateringPanel</name>
    <message>
        <location filename="../gui/survey/watering_panel.cpp" line="+84"/>
        <source>Emi&amp;tters per plant:</source>
        <translation>Emisores &amp;por planta:</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Emitters per plant</source>
        <translation>Emisores por planta</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>or em&amp;itter spacing:</source>
        <translation>o &amp;separación de emisores:</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Emitter spacing</source>
        <translation>Separación entre emisores</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Plant spacin&amp;g:</source>
        <translation>Separación entre plan&amp;tas:</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Plant spacing</source>
        <translation>Separación entre plantas</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Row &amp;spacing:</source>
        <translation>Separación entre h&amp;ileras:</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Row spacing</source>
        <translation>Separación entre hileras</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>or canopy si&amp;ze (diameter):</source>
        <translation>o tama&amp;ño de copa (Ø):</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Canopy diameter</source>
        <translation>Diámetro de la copa</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;or area per plant:</source>
        <translation>o super&amp;ficie por planta:</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Area per plant</source>
        <translation>Superficie por planta</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Reference ET a da&amp;y:</source>
        <translation>ET&amp;o por día:</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Reference evapotranspiration a day</source>
        <translation>Evapotranspiración de referencia por día</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Kc (crop factor):</source>
        <translation>&amp;Kc (coef. de cultivo):</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Crop coefficient Kc</source>
        <translation>Coeficiente de cultivo Kc</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Canopy co&amp;ver:</source>
        <translation>&amp;Cobertura de la copa:</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Canopy cover in percent</source>
        <translation>Cobertura de la copa en porcentaje</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>or need a &amp;plant a day:</source>
        <translation>o agua por planta y &amp;día:</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Water need a plant a day</source>
        <translation>Necesidad por planta y día</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Leaching re&amp;quirement:</source>
        <translation>Fracción de la&amp;vado:</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Leaching fraction in percent</source>
        <translation>Fracción de lavado en porcentaje</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Days &amp;between:</source>
        <translation>Días entre rie&amp;gos:</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Days between irrigations</source>
        <translation>Días entre riegos</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>days</source>
        <translation>días</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Longest cycle (ma&amp;x):</source>
        <translation>Ciclo má&amp;ximo:</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Longest cycle in minutes</source>
        <translation>Ciclo más largo en minutos</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>min</source>
        <translation>min</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>Run time</source>
        <translation>Tiempo de riego</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Watering figures</source>
        <translation>Cifras de riego</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Watering notes</source>
        <translation>Notas de riego</translation>
    </message>
    <message>
        <location line="+60"/>
        <source>Unit of %1</source>
        <translation>Unidad de %1</translation>
    </message>
    <message>
        <location line="+124"/>
        <source>%1: %2 could be %3 or %4: type %3 or %4, without a thousands separator.</source>
        <translation>%1: %2 podría ser %3 o %4: escriba %3 o %4, sin separador de miles.</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>%1: %2 is not a number: type one, for example %3, or leave the box empty.</source>
        <translation>%1: %2 no es un número: escriba uno, por ejemplo %3, o deje la casilla vacía.</translation>
    </message>
    <message>
        <location line="+98"/>
        <source>The survey&apos;s mean flow</source>
        <translation>El caudal medio de la evaluación</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The survey&apos;s DU_lq</source>
        <translation>La UDcm de la evaluación</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>No run time: correct the values marked</source>
        <translation>Sin tiempo de riego: corrija los valores marcados</translation>
    </message>
    <message numerus="yes">
        <location line="+2"/>
        <source>No run time: the survey needs at least %n usable readings for a DU</source>
        <translation>
            <numerusform>Sin tiempo de riego: la evaluación necesita al menos %n lectura utilizable para una UD</numerusform>
            <numerusform>Sin tiempo de riego: la evaluación necesita al menos %n lecturas utilizables para una UD</numerusform>
        </translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Usable readings so far: %1. Measure more emitters to see how long the zone runs.</source>
        <translation>Lecturas utilizables hasta ahora: %1. Mida más emisores para ver cuánto tiempo debe regar el sector.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>No run time yet</source>
        <translation>Aún sin tiempo de riego</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Give the emitters per plant and the plant&apos;s need (the reference ET with the spacing, or a need per plant) to see how long the zone runs.</source>
        <translation>Indique los emisores por planta y la necesidad de la planta (la ETo con las distancias, o una necesidad por planta) para ver cuánto tiempo debe regar el sector.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>No run time</source>
        <translation>Sin tiempo de riego</translation>
    </message>
</context>
<context>
    <name>WateringTexts</name>
    <message>
        <location filename="../gui/survey/watering_texts.cpp" line="+26"/>
        <source>each day</source>
        <translation>cada día</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>every %1 days</source>
        <translation>cada %1 días</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>No run time yet</source>
        <translation>Aún sin tiempo de riego</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>These emitters cannot give %1 a day: they would have to run %2 a day</source>
        <translation>Estos emisores no pueden dar %1 al día: tendrían que regar %2 al día</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>No watering needed</source>
        <translation>No hace falta regar</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 cycles of %2 %3</source>
        <translation>%1 ciclos de %2 %3</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Total run time %1 each day</source>
        <translation>Tiempo de riego total %1 cada día</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Total run time %1 every %2 days</source>
        <translation>Tiempo de riego total %1 cada %2 días</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Run %1 %2</source>
        <translation>Regar %1 %2</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1 emitter × %2 gives each plant %3</source>
        <translation>%1 emisor × %2 da a cada planta %3</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 emitters × %2 give each plant %3</source>
        <translation>%1 emisores × %2 dan a cada planta %3</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Need %1 a day, %2 gross at DU %3 %</source>
        <translation>Necesidad neta %1 al día, bruta %2 con UD %3 %</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Need %1 a day, %2 gross at DU %3 % with %4 % for leaching</source>
        <translation>Necesidad neta %1 al día, bruta %2 con UD %3 % y %4 % de lavado</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>%1 a plant each irrigation</source>
        <translation>%1 por planta en cada riego</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Application rate %1 (%2)</source>
        <translation>Intensidad de aplicación %1 (%2)</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1 hours a week</source>
        <translation>%1 horas a la semana</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>No mean flow yet: the run time follows once the table holds readings that give one.</source>
        <translation>Aún sin caudal medio: el tiempo de riego aparecerá cuando la tabla tenga lecturas que lo den.</translation>
    </message>
</context>
<context>
    <name>ZoneSurveys</name>
    <message>
        <location filename="../gui/survey/zone_surveys.cpp" line="+67"/>
        <source>It holds no readings.</source>
        <translation>No contiene lecturas.</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <location filename="../gui/survey/main.cpp" line="+26"/>
        <source>Rivulox Survey ran out of memory and stopped what it was doing. Save your work under a new name.</source>
        <translation>Rivulox Survey se quedó sin memoria y detuvo lo que estaba haciendo. Guarde su trabajo con otro nombre.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Rivulox Survey stopped what it was doing: %1</source>
        <translation>Rivulox Survey detuvo lo que estaba haciendo: %1</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Rivulox Survey stopped what it was doing after an unknown failure.</source>
        <translation>Rivulox Survey detuvo lo que estaba haciendo tras un fallo desconocido.</translation>
    </message>
    <message>
        <location line="+44"/>
        <source>Drip uniformity survey of one zone.</source>
        <translation>Evaluación de uniformidad del riego por goteo de un sector.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>A survey to open.</source>
        <translation>Una evaluación que abrir.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Write the report of FILE to OUT.pdf and quit, showing no window.</source>
        <translation>Escribe el informe de FILE en OUT.pdf y sale, sin mostrar ninguna ventana.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Write the field sheet of FILE, the form to take its readings on, to OUT.pdf and quit, showing no window.</source>
        <translation>Escribe la hoja de campo de FILE, el formulario para tomar sus lecturas, en OUT.pdf y sale, sin mostrar ninguna ventana.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>rivulox-survey: give either --export-pdf or --export-field-sheet, not both.
</source>
        <translation>rivulox-survey: indique --export-pdf o --export-field-sheet, no ambas.
</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>rivulox-survey: --export-pdf needs the survey to report on: rivulox-survey --export-pdf OUT.pdf FILE
</source>
        <translation>rivulox-survey: --export-pdf necesita la evaluación del informe: rivulox-survey --export-pdf OUT.pdf FILE
</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>rivulox-survey: --export-field-sheet needs the survey to take the labels from: rivulox-survey --export-field-sheet OUT.pdf FILE
</source>
        <translation>rivulox-survey: --export-field-sheet necesita la evaluación de la que tomar las etiquetas: rivulox-survey --export-field-sheet OUT.pdf FILE
</translation>
    </message>
</context>
</TS>
