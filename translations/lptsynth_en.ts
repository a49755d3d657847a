<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>Lc72131Page</name>
    <message>
        <source>Делитель (1/2)</source>
        <translation>Divider (1/2)</translation>
    </message>
    <message>
        <source>Делитель</source>
        <translation>Divider</translation>
    </message>
</context>
<context>
    <name>MainForm</name>
    <message>
        <source>Программа управления синтезаторами частот LC72131 и LM7001 через LPT порт</source>
        <translation>LC72131 and LM7001 frequency synthesizer control over the LPT port</translation>
    </message>
    <message>
        <source> Порты ввода/вывода </source>
        <translation> I/O ports </translation>
    </message>
    <message>
        <source> Управление частотой настройки </source>
        <translation> Tuning frequency control </translation>
    </message>
    <message>
        <source>Режим</source>
        <translation>Mode</translation>
    </message>
    <message>
        <source>FMIN, 10-160 МГц</source>
        <translation>FMIN, 10-160 MHz</translation>
    </message>
    <message>
        <source>AMIN, 2-40 МГц</source>
        <translation>AMIN, 2-40 MHz</translation>
    </message>
    <message>
        <source>AMIN, 0.5-10 МГц</source>
        <translation>AMIN, 0.5-10 MHz</translation>
    </message>
    <message>
        <source>В режиме FMIN действительное значение делителя в 2 раза больше, чем указанное!</source>
        <translation>In FMIN mode the actual divider is twice the value shown!</translation>
    </message>
    <message>
        <source>Шаг, кГц</source>
        <translation>Step, kHz</translation>
    </message>
    <message>
        <source>12,5</source>
        <translation>12.5</translation>
    </message>
    <message>
        <source>6,25</source>
        <translation>6.25</translation>
    </message>
    <message>
        <source>3,125</source>
        <translation>3.125</translation>
    </message>
    <message>
        <source>Частота, МГц</source>
        <translation>Frequency, MHz</translation>
    </message>
    <message>
        <source>ГУН</source>
        <translation>VCO</translation>
    </message>
    <message>
        <source>приём</source>
        <translation>RX</translation>
    </message>
    <message>
        <source>Реальная частота, МГц: </source>
        <translation>Actual frequency, MHz: </translation>
    </message>
    <message>
        <source>Режим ввода</source>
        <translation>Enter as</translation>
    </message>
    <message>
        <source>Делитель</source>
        <translation>Divider</translation>
    </message>
    <message>
        <source>Частота ГУНа</source>
        <translation>VCO frequency</translation>
    </message>
    <message>
        <source>Частота приема</source>
        <translation>RX frequency</translation>
    </message>
    <message>
        <source>Постоянно передавать данные</source>
        <translation>Send continuously</translation>
    </message>
    <message>
        <source>Передать!</source>
        <translation>Send!</translation>
    </message>
    <message>
        <source> Режим вывода DO </source>
        <translation> DO pin mode </translation>
    </message>
    <message>
        <source>Подробности смотрите в документации!</source>
        <translation>See the documentation for details!</translation>
    </message>
    <message>
        <source>Принудительно устанавливает на максимум напряжение настройки ГУНа</source>
        <translation>Forces the VCO&apos;s tuning voltage to its maximum</translation>
    </message>
    <message>
        <source> Частотомер ПЧ </source>
        <translation> IF counter </translation>
    </message>
    <message>
        <source>Активизировать частотомер</source>
        <translation>Activate the IF counter</translation>
    </message>
    <message>
        <source>При включении частотомера происходит постоянная передача установок и опрос микросхемы</source>
        <translation>While the counter is on, the settings are sent and the chip is read continuously</translation>
    </message>
    <message>
        <source>Время измерения:</source>
        <translation>Gate time:</translation>
    </message>
    <message>
        <source>Режим пониженной чувств-ти</source>
        <translation>Reduced sensitivity</translation>
    </message>
    <message>
        <source>Результат измерения:</source>
        <translation>Counted:</translation>
    </message>
    <message>
        <source>Промежуточная частота:</source>
        <translation>Intermediate frequency:</translation>
    </message>
    <message>
        <source>кГц</source>
        <translation>kHz</translation>
    </message>
    <message>
        <source> Текущее состояние </source>
        <translation> Current state </translation>
    </message>
    <message>
        <source>Обновляется в реальном времени</source>
        <translation>Updated in real time</translation>
    </message>
    <message>
        <source>НЕТ СВЯЗИ?</source>
        <translation>NO LINK?</translation>
    </message>
    <message>
        <source>вывод IO1</source>
        <translation>pin IO1</translation>
    </message>
    <message>
        <source>вывод IO2</source>
        <translation>pin IO2</translation>
    </message>
    <message>
        <source>вывод DO</source>
        <translation>pin DO</translation>
    </message>
    <message>
        <source>Включить</source>
        <translation>Monitor</translation>
    </message>
    <message>
        <source>мониторинг</source>
        <translation>the chip</translation>
    </message>
    <message>
        <source>состояния м/с?</source>
        <translation>state?</translation>
    </message>
    <message>
        <source>вкл.</source>
        <translation>on</translation>
    </message>
    <message>
        <source> Выходы </source>
        <translation> Outputs </translation>
    </message>
    <message>
        <source>Выход опорной частоты 8 Hz (TB)</source>
        <translation>8 Hz reference output (TB)</translation>
    </message>
    <message>
        <source>Выход TB микросхемы выдает сигнал 8 Гц от кварцевого генератора</source>
        <translation>The chip&apos;s TB output gives 8 Hz from the crystal oscillator</translation>
    </message>
    <message>
        <source>Микросхема LM7001 только принимает данные: линия DO не используется, состояние не читается. Кварцевый резонатор 7,2 МГц.</source>
        <translation>The LM7001 only takes data in: the DO line is unused and no state is read. Crystal: 7.2 MHz.</translation>
    </message>
    <message>
        <source>Вход</source>
        <translation>Input</translation>
    </message>
    <message>
        <source> Промежуточная частота </source>
        <translation> Intermediate frequency </translation>
    </message>
    <message>
        <source>Укажите отрицательную величину ПЧ в случае нижней настройки гетеродина</source>
        <translation>Give a negative IF when the local oscillator is below the signal</translation>
    </message>
    <message>
        <source>Использовать задание реальной частоты приема</source>
        <translation>Tune by the actual reception frequency</translation>
    </message>
    <message>
        <source>кГц (с учетом знака; для FM обычно 10700, для AM 450)</source>
        <translation>kHz (signed; usually 10700 for FM, 450 for AM)</translation>
    </message>
    <message>
        <source>Настройки</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source> Линии параллельного порта </source>
        <translation> Parallel port lines </translation>
    </message>
    <message>
        <source>(только для LC72131)</source>
        <translation>(LC72131 only)</translation>
    </message>
    <message>
        <source> Кварцевый резонатор </source>
        <translation> Crystal </translation>
    </message>
    <message>
        <source>Выбор частоты резонатора (только для LC72131):</source>
        <translation>Crystal frequency (LC72131 only):</translation>
    </message>
    <message>
        <source>4,5 МГц</source>
        <translation>4.5 MHz</translation>
    </message>
    <message>
        <source>7,2 МГц</source>
        <translation>7.2 MHz</translation>
    </message>
    <message>
        <source>Указать реальную частоту кварцевого резонатора (для пересчета частот)</source>
        <translation>Give the crystal&apos;s actual frequency (to correct the frequencies shown)</translation>
    </message>
    <message>
        <source>кГц (с учетом знака)</source>
        <translation>kHz (signed)</translation>
    </message>
    <message>
        <source>Beta-версия!</source>
        <translation>Beta version!</translation>
    </message>
</context>
<context>
    <name>MessageBox</name>
    <message>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
</context>
<context>
    <name>PortWatch</name>
    <message>
        <source>порт не подключён</source>
        <translation>port not connected</translation>
    </message>
    <message>
        <source>%1: нет связи</source>
        <translation>%1: no link</translation>
    </message>
    <message>
        <source>Связь с портом %1 потеряна: %2.</source>
        <translation>The link to port %1 is lost: %2.</translation>
    </message>
</context>
<context>
    <name>ScanChart</name>
    <message>
        <source>Отклонение ПЧ, кГц</source>
        <translation>IF deviation, kHz</translation>
    </message>
    <message>
        <source>Станции</source>
        <translation>Stations</translation>
    </message>
    <message>
        <source>Захват ФАПЧ</source>
        <translation>PLL lock</translation>
    </message>
    <message>
        <source>Частота, МГц</source>
        <translation>Frequency, MHz</translation>
    </message>
    <message>
        <source>Отклонение ПЧ</source>
        <translation>IF deviation</translation>
    </message>
    <message>
        <source>Окно ПЧ</source>
        <translation>IF window</translation>
    </message>
</context>
<context>
    <name>ScanWindow</name>
    <message>
        <source>Обзор диапазона</source>
        <translation>Band scan</translation>
    </message>
    <message>
        <source> Параметры обзора </source>
        <translation> Scan settings </translation>
    </message>
    <message>
        <source>От, МГц:</source>
        <translation>From, MHz:</translation>
    </message>
    <message>
        <source>До, МГц:</source>
        <translation>To, MHz:</translation>
    </message>
    <message>
        <source>Шаг, кГц:</source>
        <translation>Step, kHz:</translation>
    </message>
    <message>
        <source>Успокоение, мс:</source>
        <translation>Settle, ms:</translation>
    </message>
    <message>
        <source>Время измерения:</source>
        <translation>Gate time:</translation>
    </message>
    <message>
        <source>Окно ПЧ, ± кГц:</source>
        <translation>IF window, ± kHz:</translation>
    </message>
    <message>
        <source>Начать</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Пауза</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Отменить</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Частота, МГц</source>
        <translation>Frequency, MHz</translation>
    </message>
    <message>
        <source>Счёт ПЧ</source>
        <translation>IF count</translation>
    </message>
    <message>
        <source>Отклонение, кГц</source>
        <translation>Deviation, kHz</translation>
    </message>
    <message>
        <source>Станции в CSV…</source>
        <translation>Stations to CSV…</translation>
    </message>
    <message>
        <source>Точки в CSV…</source>
        <translation>Points to CSV…</translation>
    </message>
    <message>
        <source>График в PNG…</source>
        <translation>Plot to PNG…</translation>
    </message>
    <message>
        <source>График в SVG…</source>
        <translation>Plot to SVG…</translation>
    </message>
    <message>
        <source>Таблица CSV (*.csv)</source>
        <translation>CSV table (*.csv)</translation>
    </message>
    <message>
        <source>Рисунок PNG (*.png)</source>
        <translation>PNG picture (*.png)</translation>
    </message>
    <message>
        <source>Рисунок SVG (*.svg)</source>
        <translation>SVG picture (*.svg)</translation>
    </message>
    <message>
        <source>Частоты — частоты приёма (ГУН минус ПЧ %1 кГц).</source>
        <translation>Frequencies are reception frequencies (VCO less the IF of %1 kHz).</translation>
    </message>
    <message>
        <source>Частоты — частоты ГУН.</source>
        <translation>Frequencies are VCO frequencies.</translation>
    </message>
    <message>
        <source>Шаг обзора должен быть кратен шагу сетки страницы, %1 кГц.</source>
        <translation>The scan&apos;s step must be a whole multiple of the page&apos;s grid step, %1 kHz.</translation>
    </message>
    <message>
        <source>Обзор должен лежать в пределах %1–%2 МГц.</source>
        <translation>The scan must lie within %1–%2 MHz.</translation>
    </message>
    <message>
        <source>Между «от» и «до» нет ни одной точки сетки.</source>
        <translation>There is no grid point between &quot;from&quot; and &quot;to&quot;.</translation>
    </message>
    <message>
        <source>Обзор из %1 точек слишком велик: точек может быть не больше %2.</source>
        <translation>A scan of %1 points is too large: it may have at most %2 points.</translation>
    </message>
    <message>
        <source>Окно ПЧ должно быть больше нуля.</source>
        <translation>The IF window must be greater than zero.</translation>
    </message>
    <message>
        <source>Продолжить</source>
        <translation>Resume</translation>
    </message>
    <message>
        <source>%1 из %2 точек</source>
        <translation>%1 of %2 points</translation>
    </message>
    <message>
        <source>, осталось %1</source>
        <translation>, %1 left</translation>
    </message>
    <message>
        <source>, пауза</source>
        <translation>, paused</translation>
    </message>
    <message>
        <source>, обзор отменён</source>
        <translation>, scan cancelled</translation>
    </message>
    <message>
        <source>, обзор остановлен: нет связи с портом</source>
        <translation>, scan stopped: the link to the port is lost</translation>
    </message>
    <message>
        <source>%1–%2 МГц</source>
        <translation>%1–%2 MHz</translation>
    </message>
    <message>
        <source>Захвата ФАПЧ нет.</source>
        <translation>The PLL locked nowhere.</translation>
    </message>
    <message>
        <source>Не удалось записать %1:
%2.</source>
        <translation>Could not write %1:
%2.</translation>
    </message>
    <message>
        <source>Страница сейчас не может настроить ни одной частоты: проверьте промежуточную частоту.</source>
        <translation>The page cannot tune any frequency now: check its intermediate frequency.</translation>
    </message>
    <message>
        <source>На странице не задана промежуточная частота (или она равна нулю): обзор не с чем сравнить.</source>
        <translation>The page has no intermediate frequency (or it is zero): the counts have nothing to be compared with.</translation>
    </message>
    <message>
        <source>%1 «%2» — не число.</source>
        <translation>%1 &quot;%2&quot; is not a number.</translation>
    </message>
    <message>
        <source>Шаг обзора должен быть больше нуля.</source>
        <translation>The scan&apos;s step must be greater than zero.</translation>
    </message>
    <message>
        <source>«От» должно быть не больше, чем «до».</source>
        <translation>&quot;From&quot; must not lie above &quot;to&quot;.</translation>
    </message>
    <message>
        <source>Станций: %1</source>
        <translation>Stations: %1</translation>
    </message>
    <message>
        <source>Результаты ниже — по частотам ГУН.</source>
        <translation>The results below are VCO frequencies.</translation>
    </message>
    <message>
        <source>Результаты ниже — по частотам приёма.</source>
        <translation>The results below are reception frequencies.</translation>
    </message>
    <message>
        <source>Частота ГУН, МГц</source>
        <translation>VCO frequency, MHz</translation>
    </message>
    <message>
        <source>Частота приёма, МГц</source>
        <translation>Reception frequency, MHz</translation>
    </message>
    <message>
        <source>Захват ФАПЧ по частоте ГУН: %1.</source>
        <translation>PLL lock, VCO frequency: %1.</translation>
    </message>
    <message>
        <source>Захват ФАПЧ по частоте приёма: %1.</source>
        <translation>PLL lock, reception frequency: %1.</translation>
    </message>
    <message>
        <source>Файл %1 уже есть. Заменить его?</source>
        <translation>%1 already exists. Replace it?</translation>
    </message>
    <message>
        <source>это не обычный файл</source>
        <translation>it is not a regular file</translation>
    </message>
    <message>
        <source>это файл ядра, а не файл на диске</source>
        <translation>it is a file of the kernel, not one on a disk</translation>
    </message>
    <message>
        <source>запись не закончилась за %1 с</source>
        <translation>the write did not finish within %1 s</translation>
    </message>
</context>
<context>
    <name>Startup</name>
    <message>
        <source>Трасса шины %1 — канал без читателя: запись начнётся, когда его откроют (например, sigrok-cli -I vcd -i %1).</source>
        <translation>Bus trace %1 is a pipe without a reader: recording begins when one opens it (for example, sigrok-cli -I vcd -i %1).</translation>
    </message>
    <message>
        <source>читатель канала закрыл его</source>
        <translation>the reader closed the pipe</translation>
    </message>
    <message>
        <source>читатель канала не успевает за шиной</source>
        <translation>the reader of the pipe cannot keep up with the bus</translation>
    </message>
    <message>
        <source>Запись трассы шины в %1 прекращена: %2.

Программа работает дальше без трассы.</source>
        <translation>Recording the bus trace to %1 has stopped: %2.

The program goes on without a trace.</translation>
    </message>
</context>
<context>
    <name>StatusBarActivity</name>
    <message>
        <source>Запись</source>
        <translation>Write</translation>
    </message>
    <message>
        <source>Чтение</source>
        <translation>Read</translation>
    </message>
</context>
<context>
    <name>TMainForm</name>
    <message>
        <source>Внимание!
Разные линии не могут быть подключены к одному выводу порта!</source>
        <translation>Warning!
Two lines cannot be wired to the same port pin!</translation>
    </message>
    <message>
        <source>Обзор диапазона…</source>
        <translation>Band scan…</translation>
    </message>
</context>
<context>
    <name>WindowRig</name>
    <message>
        <source> rigctl: %1 МГц → настроено %2 МГц</source>
        <translation> rigctl: %1 MHz → tuned to %2 MHz</translation>
    </message>
    <message>
        <source> rigctl: %1 МГц</source>
        <translation> rigctl: %1 MHz</translation>
    </message>
    <message>
        <source>ПЧ не задана числом</source>
        <translation>the IF is not a number</translation>
    </message>
    <message>
        <source>вне диапазона %1–%2 МГц</source>
        <translation>out of range %1–%2 MHz</translation>
    </message>
    <message>
        <source> rigctl: %1 МГц — %2</source>
        <translation> rigctl: %1 MHz — %2</translation>
    </message>
    <message>
        <source> rigctl: %1 МГц — идёт обзор диапазона</source>
        <translation> rigctl: %1 MHz — a band scan is running</translation>
    </message>
</context>
<context>
    <name>chips</name>
    <message>
        <source>модель LC72131</source>
        <translation>simulated LC72131</translation>
    </message>
    <message>
        <source>модель LM7001</source>
        <translation>simulated LM7001</translation>
    </message>
</context>
<context>
    <name>cycle</name>
    <message>
        <source> Производится постоянная передача данных в микросхему</source>
        <translation> Data is sent to the chip continuously</translation>
    </message>
    <message>
        <source> Передача данных происходит только при нажатии кнопки &quot;Передать&quot;</source>
        <translation> Data is sent only when the &quot;Send&quot; button is pressed</translation>
    </message>
</context>
<context>
    <name>entry</name>
    <message>
        <source>Внимание! Недопустимое значение делителя!</source>
        <translation>Warning! The divider value is not allowed!</translation>
    </message>
    <message>
        <source>Введено неверное значение частоты!
(Неверно указано дробное число)</source>
        <translation>The frequency entered is wrong!
(The decimal number is malformed)</translation>
    </message>
    <message>
        <source>Введено неверное значение частоты!
(Частота не соответствует выбранному шагу сетки)</source>
        <translation>The frequency entered is wrong!
(It is not on the grid of the selected step)</translation>
    </message>
    <message>
        <source>Введено неверное значение частоты!
(В режиме FMIN задается делитель, в 2 раза меньший реального)</source>
        <translation>The frequency entered is wrong!
(In FMIN mode the divider given is half the real one)</translation>
    </message>
</context>
<context>
    <name>ftdi</name>
    <message>
        <source>Разрешите доступ к адаптерам FTDI правилом udev, войдите в систему заново и переподключите адаптер:
</source>
        <translation>Allow access to FTDI adapters with a udev rule, log in again and plug the adapter in again:
</translation>
    </message>
    <message>
        <source>с серийным номером %1</source>
        <translation>with serial number %1</translation>
    </message>
    <message>
        <source>(без номера)</source>
        <translation>(no serial number)</translation>
    </message>
    <message>
        <source>обмен с адаптером</source>
        <translation>exchange with the adapter</translation>
    </message>
    <message>
        <source>Не найден адаптер FTDI (FT232R, FT232H или FT2232) на шине USB.</source>
        <translation>No FTDI adapter (FT232R, FT232H or FT2232) was found on the USB bus.</translation>
    </message>
    <message>
        <source>Не найден адаптер FTDI с серийным номером %1.</source>
        <translation>No FTDI adapter with serial number %1 was found.</translation>
    </message>
    <message>
        <source>На шине есть адаптеры FTDI с номерами: %1.</source>
        <translation>The FTDI adapters on the bus have the serial numbers: %1.</translation>
    </message>
    <message>
        <source>Подключите адаптер. Адаптеры FTDI на шине перечисляет команда</source>
        <translation>Plug the adapter in. This command lists the FTDI adapters on the bus:</translation>
    </message>
    <message>
        <source>Нет доступа к адаптеру FTDI%1%2:
%3.

%4</source>
        <translation>No access to the FTDI adapter%1%2:
%3.

%4</translation>
    </message>
    <message>
        <source>Адаптер FTDI%1 занят другой программой%2.

Закройте программу, которая с ним работает, и запустите lptsynth снова.</source>
        <translation>The FTDI adapter%1 is in use by another program%2.

Close the program that uses it and start lptsynth again.</translation>
    </message>
    <message>
        <source>Адаптер FTDI%1 не умеет синхронный режим bit-bang, без которого DO не прочесть.

Нужен адаптер на FT232R, FT232H или FT2232.</source>
        <translation>The FTDI adapter%1 has no synchronous bit-bang mode, without which DO cannot be read.

An adapter with an FT232R, FT232H or FT2232 is needed.</translation>
    </message>
    <message>
        <source>Не удалось открыть адаптер FTDI%1:
%2.</source>
        <translation>Could not open the FTDI adapter%1:
%2.</translation>
    </message>
    <message>
        <source>Адаптер %1 перестал отвечать</source>
        <translation>Adapter %1 stopped responding</translation>
    </message>
</context>
<context>
    <name>gpio</name>
    <message>
        <source>Микросхемы GPIO этой системы перечисляет команда
    ls /dev/gpiochip*
а их линии — gpioinfo из пакета gpiod.</source>
        <translation>This command lists the system&apos;s GPIO chips:
    ls /dev/gpiochip*
and gpioinfo from the gpiod package lists their lines.</translation>
    </message>
    <message>
        <source>Такой микросхемы GPIO нет. %1
На обычном ПК их может не быть вовсе; адаптер USB с линиями GPIO появляется как /dev/gpiochipN, когда загружен его драйвер.</source>
        <translation>There is no such GPIO chip. %1
An ordinary PC may have none at all; a USB adapter with GPIO lines shows up as /dev/gpiochipN once its driver is loaded.</translation>
    </message>
    <message>
        <source>Нет прав на устройство. Добавьте пользователя в группу gpio и войдите в систему заново:
    sudo usermod -aG gpio $USER
Если такой группы нет (её заводит не каждая система), создайте её и правило udev:
</source>
        <translation>No permission for the device. Add the user to the gpio group and log in again:
    sudo usermod -aG gpio $USER
If there is no such group (not every system has one), create it and a udev rule:
</translation>
    </message>
    <message>
        <source>чтение линий GPIO</source>
        <translation>reading the GPIO lines</translation>
    </message>
    <message>
        <source>запись линий GPIO</source>
        <translation>writing the GPIO lines</translation>
    </message>
    <message>
        <source>Не удалось открыть микросхему GPIO %1:
это не символьное устройство GPIO (ожидается устройство вроде /dev/gpiochip0).

%2</source>
        <translation>Could not open GPIO chip %1:
it is not a GPIO character device (one like /dev/gpiochip0 is expected).

%2</translation>
    </message>
    <message>
        <source>Не удалось занять линии микросхемы GPIO %1:
у неё линии с номерами от 0 до %2, а для %3 указана линия %4.

Проверьте номера линий в --port: это номера линий на этой микросхеме (на Raspberry Pi — номера GPIO BCM). Линии микросхемы перечисляет gpioinfo из пакета gpiod.</source>
        <translation>Could not claim the lines of GPIO chip %1:
its lines are numbered 0 to %2, and line %4 is given for %3.

Check the line numbers in --port: they are the line numbers on this chip (on a Raspberry Pi, the BCM GPIO numbers). gpioinfo from the gpiod package lists the lines of the chip.</translation>
    </message>
    <message>
        <source>Не удалось занять линии микросхемы GPIO %1:
одну из них уже занял другой драйвер или программа.</source>
        <translation>Could not claim the lines of GPIO chip %1:
one of them is held by another driver or program.</translation>
    </message>
    <message>
        <source>другой драйвер или программа</source>
        <translation>another driver or program</translation>
    </message>
    <message>
        <source>«%1»</source>
        <translation>&quot;%1&quot;</translation>
    </message>
    <message>
        <source>Не удалось занять линию %1 микросхемы GPIO %2 (для %3):
её уже занял %4.</source>
        <translation>Could not claim line %1 of GPIO chip %2 (for %3):
it is held by %4.</translation>
    </message>
    <message>
        <source>Освободите линию (выключите драйвер или программу, которая её держит; кто держит линии, показывает gpioinfo из пакета gpiod) или назначьте в --port другую.</source>
        <translation>Free the line (stop the driver or program that holds it; gpioinfo from the gpiod package shows who holds the lines) or give another one in --port.</translation>
    </message>
    <message>
        <source>Не удалось открыть микросхему GPIO %1:
%2.</source>
        <translation>Could not open GPIO chip %1:
%2.</translation>
    </message>
    <message>
        <source>Не удалось занять линии микросхемы GPIO %1:
%2.</source>
        <translation>Could not claim the lines of GPIO chip %1:
%2.</translation>
    </message>
    <message>
        <source>Микросхема GPIO %1 перестала отвечать</source>
        <translation>GPIO chip %1 stopped responding</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Не удалось запустить сервер rigctl на %1:
%2.

Программа работает без удалённой настройки.</source>
        <translation>Could not start the rigctl server on %1:
%2.

The program goes on without remote tuning.</translation>
    </message>
</context>
<context>
    <name>ports</name>
    <message>
        <source>Программа работает без порта: данные никуда не передаются, а читаются одни единицы.
Попробовать программу без оборудования можно на встроенной модели микросхемы:</source>
        <translation>The program runs without a port: data goes nowhere, and every line reads as one.
To try the program without hardware, use the built-in simulated chip:</translation>
    </message>
    <message>
        <source>Программа продолжает работу без порта: данные никуда не передаются, а читаются одни единицы.
Раз в секунду она пробует открыть устройство снова и, когда оно вернётся, снова с ним работает.</source>
        <translation>The program goes on without a port: data goes nowhere, and every line reads as one.
Once a second it tries to open the device again, and when it comes back, works with it again.</translation>
    </message>
</context>
<context>
    <name>ppdev</name>
    <message>
        <source>порт не указан</source>
        <translation>no port given</translation>
    </message>
    <message>
        <source>Загрузите модули ядра parport_pc и ppdev:</source>
        <translation>Load the kernel modules parport_pc and ppdev:</translation>
    </message>
    <message>
        <source>Чтобы они загружались при каждом запуске системы:</source>
        <translation>To load them at every system start:</translation>
    </message>
    <message>
        <source>Это имя последовательного порта USB. Адаптер FTDI (FT232R, FT232H, FT2232) программа ведёт сама, без драйвера последовательного порта:</source>
        <translation>This is the name of a USB serial port. The program drives an FTDI adapter (FT232R, FT232H, FT2232) itself, without the serial port driver:</translation>
    </message>
    <message>
        <source>Проверьте имя устройства: параллельные порты называются /dev/parport0, /dev/parport1, ...</source>
        <translation>Check the device name: parallel ports are called /dev/parport0, /dev/parport1, ...</translation>
    </message>
    <message>
        <source>Добавьте пользователя в группу lp и войдите в систему заново:</source>
        <translation>Add the user to the lp group and log in again:</translation>
    </message>
    <message>
        <source>Порта с таким адресом нет, или его занял драйвер принтера lp; выгрузить его:</source>
        <translation>There is no port at this address, or the printer driver lp holds it; to unload it:</translation>
    </message>
    <message>
        <source>Порт занят другим драйвером или программой (например, драйвером принтера lp).</source>
        <translation>The port is held by another driver or program (the printer driver lp, for example).</translation>
    </message>
    <message>
        <source>слишком длинное имя устройства</source>
        <translation>the device name is too long</translation>
    </message>
    <message>
        <source>не указано имя устройства</source>
        <translation>no device name is given</translation>
    </message>
    <message>
        <source>Не удалось открыть параллельный порт: %1.

Укажите устройство параллельного порта, например:</source>
        <translation>Could not open the parallel port: %1.

Give a parallel port device, for example:</translation>
    </message>
    <message>
        <source>Не удалось открыть параллельный порт %1:
это не устройство параллельного порта (ожидается символьное устройство ppdev, например /dev/parport0).</source>
        <translation>Could not open parallel port %1:
it is not a parallel port device (a ppdev character device such as /dev/parport0 is expected).</translation>
    </message>
    <message>
        <source>Не удалось открыть параллельный порт %1:
%2.</source>
        <translation>Could not open parallel port %1:
%2.</translation>
    </message>
    <message>
        <source>Параллельный порт %1 перестал отвечать</source>
        <translation>Parallel port %1 stopped responding</translation>
    </message>
    <message>
        <source>чтение регистра данных</source>
        <translation>reading the data register</translation>
    </message>
    <message>
        <source>чтение регистра состояния</source>
        <translation>reading the status register</translation>
    </message>
    <message>
        <source>запись регистра данных</source>
        <translation>writing the data register</translation>
    </message>
</context>
</TS>
