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
    <name>Lm7001Page</name>
    <message>
        <source>Слово %1 передано, но на порту модель %2, а не LM7001</source>
        <translation>Sent the word %1, but the port simulates an %2, not an LM7001</translation>
    </message>
    <message>
        <source>Передано слово %1</source>
        <translation>Sent the word %1</translation>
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
    <message>
        <source>Страницы окна: LC72131 и LM7001, по одной на микросхему, и «Настройки» с подключением к порту. Цикл 100 мс и удалённая настройка работают с микросхемой, чья страница впереди. F1 или Shift+F1 объясняет элемент в фокусе.</source>
        <translation>The window&apos;s pages: LC72131 and LM7001, one for each chip, and &quot;Settings&quot; with the wiring to the port. The 100 ms cycle and remote tuning work on the chip whose page is in front. F1 or Shift+F1 explains the control in focus.</translation>
    </message>
    <message>
        <source>Порты ввода/вывода: выходные порты микросхемы BO1–BO4 и её выводы ввода/вывода IO1 и IO2. Каждая установка уходит в микросхему со следующей передачей.</source>
        <translation>I/O ports: the chip&apos;s output ports BO1–BO4 and its I/O pins IO1 and IO2. Each setting reaches the chip with the next send.</translation>
    </message>
    <message>
        <source>BO1 — выходной порт с открытым стоком (бит BO1): «Open» оставляет вывод свободным, «Low» соединяет его с общим проводом. «8 Hz out» устанавливает TBC: BO1 выдаёт сигнал 8 Гц опорного генератора микросхемы (скважность 40 %), а его собственный бит не действует; техническое описание требует подтяжки не менее 100 кОм. Сопротивление открытого BO1 выше, чем у BO2–BO4.</source>
        <translation>BO1, an open-drain output port (bit BO1): &quot;Open&quot; leaves the pin floating, &quot;Low&quot; pulls it to ground. &quot;8 Hz out&quot; sets TBC: BO1 then puts out the chip&apos;s 8 Hz time base (40 % duty) and its own bit is ignored; the data sheet asks for a pull-up of at least 100 kΩ in this use. BO1 has a higher on-resistance than BO2–BO4.</translation>
    </message>
    <message>
        <source>BO2–BO4 — выходные порты с открытым стоком (биты BO2–BO4): «Open» оставляет вывод свободным (бит 0), «Low» соединяет его с общим проводом (бит 1).</source>
        <translation>BO2–BO4, open-drain output ports (bits BO2–BO4): &quot;Open&quot; leaves the pin floating (bit 0), &quot;Low&quot; pulls it to ground (bit 1).</translation>
    </message>
    <message>
        <source>IO1, IO2 — выводы ввода/вывода микросхемы. «INPUT» делает вывод входом (IOC = 0); «Open» и «Low» делают его выходом (IOC = 1), открытым или с низким уровнем. В любом случае кадр состояния сообщает уровень вывода: «вывод IO1» и «вывод IO2» в группе «Текущее состояние».</source>
        <translation>IO1, IO2, the chip&apos;s I/O pins. &quot;INPUT&quot; makes the pin an input (IOC = 0); &quot;Open&quot; and &quot;Low&quot; make it an output (IOC = 1), left open or driven low. Either way the status frame reports the pin&apos;s level: &quot;pin IO1&quot; and &quot;pin IO2&quot; under &quot;Current state&quot;.</translation>
    </message>
    <message>
        <source>Управление частотой настройки: режим, шаг и делитель или частота ГУНа или приёма, которая его задаёт. Пределы делителя (min, max) — пределы режима. Изменение попадает в микросхему со следующей передачей.</source>
        <translation>Tuning frequency control: the mode, the step and the divider, or the VCO or reception frequency that sets it. The divider&apos;s limits (min, max) are those of the mode. A change reaches the chip with the next send.</translation>
    </message>
    <message>
        <source>Режим: вход делителя и его диапазон (DVS, SNS). FMIN, 10–160 МГц — через предделитель на 2: делитель 272–65535, действительный коэффициент вдвое больше введённого, и частота ГУНа равна 2 × делитель × шаг. AMIN, 2–40 МГц: делитель 272–65535, как введён. AMIN, 0,5–10 МГц: 12-разрядный делитель 4–4095; программа сама сдвигает его на четыре разряда.</source>
        <translation>Mode: the divider&apos;s input and range (DVS, SNS). FMIN, 10–160 MHz, goes through a ÷2 prescaler: the divider is 272–65535, the real ratio is twice the number entered, and the VCO frequency is 2 × divider × step. AMIN, 2–40 MHz: a divider of 272–65535, used as entered. AMIN, 0.5–10 MHz: a 12-bit divider of 4–4095, which the program shifts up by four bits itself.</translation>
    </message>
    <message>
        <source>Шаг, кГц: опорная частота (R0–R3), сетка настройки: частота ГУНа = делитель × шаг (× 2 в режиме FMIN). Два кода, останавливающие ФАПЧ, не предлагаются.</source>
        <translation>Step, kHz: the reference frequency (R0–R3), the tuning grid: VCO frequency = divider × step (× 2 in FMIN). The two codes that stop the PLL are not offered.</translation>
    </message>
    <message>
        <source>Делитель, передаваемый в битах P0–P15. Введите его и нажмите Enter или покиньте поле; стрелки рядом меняют его на единицу. Делитель вне пределов режима (min, max) не принимается.</source>
        <translation>The divider sent in P0–P15. Type it and press Enter or leave the field; the arrows beside it step it by one. A divider outside the mode&apos;s limits (min, max) is refused.</translation>
    </message>
    <message>
        <source>Увеличивает или уменьшает делитель на единицу в пределах режима.</source>
        <translation>Steps the divider up or down by one, within its limits.</translation>
    </message>
    <message>
        <source>ГУН: частота ГУНа в МГц, делитель × шаг (× 2 в режиме FMIN). Когда «Режим ввода» — «Частота ГУНа», её вводят здесь; Enter или уход из поля применяют её. Частота не на сетке шага не принимается; в режиме FMIN она должна быть чётным кратным шага.</source>
        <translation>VCO: the VCO frequency in MHz, divider × step (× 2 in FMIN). With &quot;Enter as&quot; set to &quot;VCO frequency&quot; you type it here; Enter or leaving the field commits it. A frequency off the step&apos;s grid is refused; in FMIN it must be an even multiple of the step.</translation>
    </message>
    <message>
        <source>Приём: частота приёма в МГц, ГУН − ПЧ. Показывается, пока на странице «Настройки» включено «Использовать задание реальной частоты приема»; когда «Режим ввода» — «Частота приема», её вводят здесь.</source>
        <translation>RX: the reception frequency in MHz, VCO − IF. It is shown while &quot;Tune by the actual reception frequency&quot; is on under &quot;Settings&quot;; with &quot;Enter as&quot; set to &quot;RX frequency&quot; you type it here.</translation>
    </message>
    <message>
        <source>Реальная частота: частоты ГУНа и приёма, пересчитанные по реальной частоте кварцевого резонатора со страницы «Настройки». В микросхему ничего не передаётся.</source>
        <translation>Actual frequency: the VCO and reception frequencies recomputed from the crystal&apos;s actual frequency given under &quot;Settings&quot;. Nothing goes to the chip.</translation>
    </message>
    <message>
        <source>Режим ввода: что вводится — делитель, частота ГУНа или частота приёма (она — при включённой ПЧ на странице «Настройки»). Остальные поля следуют из введённого.</source>
        <translation>Enter as: what you type, the divider, the VCO frequency or the reception frequency (this one with the IF option on under &quot;Settings&quot;). The other fields follow from it.</translation>
    </message>
    <message>
        <source>Постоянно передавать данные: IN1 и IN2 передаются на каждом такте 100 мс, затем читается состояние, пока эта страница впереди. Держит мониторинг включённым, кнопка «Передать!» недоступна. Частотомер держит этот режим включённым.</source>
        <translation>Send continuously: IN1 and IN2 go out on every 100 ms tick, then the status is read, while this page is in front. It holds monitoring on and greys &quot;Send!&quot;. The IF counter holds it on.</translation>
    </message>
    <message>
        <source>Передать!: однократно передаёт IN1 и IN2 (CTE = 0). Состояние микросхемы показывается, только если включён мониторинг. Недоступна при постоянной передаче.</source>
        <translation>Send!: sends IN1 and IN2 once (CTE = 0). The chip&apos;s state shows only with monitoring on. Greyed while continuous sending is on.</translation>
    </message>
    <message>
        <source>Режим вывода DO (DOC2–DOC0): что показывает вывод DO с открытым стоком между передачами. Open: всегда открыт (высокий уровень через подтяжку). Lock?: низкий уровень, пока ФАПЧ не захвачена. end-UC: открывается при запуске счёта и становится низким по его окончании. = IO1, = IO2: повторяет этот вывод (открыт, если тот — выход). Индикатор «вывод DO» показывает этот уровень.</source>
        <translation>DO pin mode (DOC2–DOC0): what the open-drain DO pin shows between transfers. Open: always open (high through the pull-up). Lock?: low while the PLL is unlocked. end-UC: goes open when a count starts and low when it is complete. = IO1, = IO2: follows that pin (open while it is an output). The &quot;pin DO&quot; indicator shows this level.</translation>
    </message>
    <message>
        <source>Ширина обнаружения срыва ФАПЧ (UL1, UL0): фазовая ошибка, выше которой микросхема считает ФАПЧ не захваченной. OFF отключает обнаружение, 0 — без допуска. +/-0.55 и +/-1.11 — ширина в микросекундах; пункты говорят «ms», потому что каждую найденную ошибку микросхема растягивает на выходе детектора на 1–2 мс. Срыв переводит DO в низкий уровень в режиме «Lock?» и снимает отметку «PLL Lock».</source>
        <translation>PLL unlock detection width (UL1, UL0): the phase error above which the chip counts the PLL as unlocked. OFF stops detection, 0 has no tolerance, and ±0.55 µs and ±1.11 µs are the widths. The chip stretches each error it detects by 1–2 ms on the detector&apos;s output. An unlock pulls DO low in &quot;Lock?&quot; mode and clears &quot;PLL Lock&quot;.</translation>
    </message>
    <message>
        <source>OFF</source>
        <translation>OFF</translation>
    </message>
    <message>
        <source>0</source>
        <translation>0</translation>
    </message>
    <message>
        <source>+/-0.55 ms</source>
        <translation>±0.55 µs</translation>
    </message>
    <message>
        <source>+/-1.11 ms</source>
        <translation>±1.11 µs</translation>
    </message>
    <message>
        <source>Мёртвая зона фазового компаратора (DZ1, DZ0), растёт от A к D. У A и B её нет: лучшее отношение несущая/шум, но петлю труднее удержать устойчивой. У C и D она есть: петля устойчивее, высокое отношение несущая/шум достичь труднее. Техническое описание советует A или B, где нужно отношение сигнал/шум FM выше 90–100 дБ, иначе C или D.</source>
        <translation>Dead zone of the phase comparator (DZ1, DZ0), growing from A to D. A and B have none: the best C/N, but the loop is harder to keep stable. C and D have one: a more stable loop, but a high C/N is harder to reach. The data sheet suggests A or B where an FM S/N above 90–100 dB is needed, and C or D otherwise.</translation>
    </message>
    <message>
        <source>Флаг сброса блокировки (DLC = 1): микросхема принудительно опускает выход накачки заряда, и напряжение настройки ГУНа уходит на максимум. Так запускается ГУН, остановившийся из-за нулевого напряжения настройки. В остальное время держите флаг выключенным.</source>
        <translation>Deadlock Clear flag (DLC = 1): the chip forces its charge-pump output low, which drives the VCO&apos;s tuning voltage to its maximum. This restarts a VCO that stopped because its tuning voltage fell to zero. Leave it unchecked the rest of the time.</translation>
    </message>
    <message>
        <source>Частотомер ПЧ: микросхема считает импульсы на входе IFIN (0,4–12 МГц) в течение времени измерения; результат и промежуточная частота показываются, пока частотомер включён.</source>
        <translation>IF counter: the chip counts the pulses at its IFIN pin (0.4–12 MHz) during the gate time; the count and the IF it gives show while the counter is on.</translation>
    </message>
    <message>
        <source>Активизировать частотомер: на одном такте оба кадра передаются дважды, с CTE = 0 и затем с CTE = 1, что запускает счёт; следующий такт читает результат. Одно измерение на два такта. Держит включённой постоянную передачу.</source>
        <translation>Activate the IF counter: on one tick both frames go out twice, with CTE = 0 and then CTE = 1, which starts a count; the next tick reads it. One measurement every two ticks. It holds continuous sending on.</translation>
    </message>
    <message>
        <source>Время измерения (GT1, GT0): сколько длится счёт — 4, 8, 32 или 64 мс.</source>
        <translation>Gate time (GT1, GT0): how long a count lasts, 4, 8, 32 or 64 ms.</translation>
    </message>
    <message>
        <source>Режим пониженной чувствительности: включённый передаёт IFS = 0, и наименьший входной сигнал IFIN растёт с 40 до 70 мВ эфф. Выключенный (IFS = 1) — обычный режим.</source>
        <translation>Reduced sensitivity: checked sends IFS = 0, and the least IFIN input rises from 40 to 70 mVrms. Unchecked (IFS = 1) is normal mode.</translation>
    </message>
    <message>
        <source>Результат измерения: 20-разрядный счёт (C19–C0) из последнего кадра состояния.</source>
        <translation>Counted: the 20-bit count (C19–C0) from the last status frame.</translation>
    </message>
    <message>
        <source>Промежуточная частота: счёт ÷ время измерения в мс, в кГц, без остатка (342400 импульсов за 32 мс — 10700 кГц).</source>
        <translation>Intermediate frequency: the count ÷ the gate time in ms, in kHz, the remainder dropped (342400 counts in 32 ms are 10700 kHz).</translation>
    </message>
    <message>
        <source>Текущее состояние: кадр состояния последнего чтения. Изображается обычно, пока включён мониторинг; знак справа вверху вращается, пока идут чтения.</source>
        <translation>Current state: the status frame of the last read. Drawn normally while monitoring is on; the character at the top right turns while reads go on.</translation>
    </message>
    <message>
        <source>НЕТ СВЯЗИ?: третий бит кадра состояния равен 1, а отвечающая микросхема даёт там 0 — похоже, DO никто не ведёт. Неподключённый порт читает одни единицы.</source>
        <translation>NO LINK?: the third bit of the status frame reads 1, where a chip that answers gives 0: nothing seems to drive DO. A port that is not connected reads all ones.</translation>
    </message>
    <message>
        <source>вывод IO1, вывод IO2: уровни выводов IO1 и IO2 (биты I1, I2) в начале чтения. Отметка — высокий уровень, будь вывод входом или выходом.</source>
        <translation>pin IO1, pin IO2: the levels of pins IO1 and IO2 (bits I1, I2) when the read starts. Checked means high, whether the pin is an input or an output.</translation>
    </message>
    <message>
        <source>PLL Lock: бит UL. Отметка — ФАПЧ захвачена (или обнаружение выключено), без отметки — был срыв. Микросхема держит срыв до следующей передачи, поэтому первое чтение после смены делителя может ещё его показать.</source>
        <translation>PLL Lock: the UL bit. Checked means locked (or detection OFF); unchecked, an unlock was seen. The chip holds an unlock until the next transfer, so the first read after a divider change may still show one.</translation>
    </message>
    <message>
        <source>вывод DO: линия DO, прочитанная ещё раз после чтения при низком CE, — уровень, который задаёт режим вывода DO. Отметка — высокий уровень; в режиме «Lock?» без отметки — срыв ФАПЧ.</source>
        <translation>pin DO: the DO line sampled once more after the read, with CE low: the level the DO pin mode puts out. Checked means high; in &quot;Lock?&quot;, unchecked means unlocked.</translation>
    </message>
    <message>
        <source>Мониторинг состояния микросхемы: кадр состояния читается на каждом такте 100 мс, пока эта страница впереди; ничего не передаётся. Постоянная передача держит мониторинг включённым.</source>
        <translation>Monitoring the chip&apos;s state: the status frame is read on every 100 ms tick while this page is in front; nothing is sent. Continuous sending holds it on.</translation>
    </message>
    <message>
        <source>Выходы BO1–BO3: выходы диапазона LM7001 (биты B0–B2). «Low» устанавливает бит и включает выход с открытым стоком, «Open» оставляет его выключенным.</source>
        <translation>Outputs BO1–BO3: the LM7001&apos;s band outputs (bits B0–B2). &quot;Low&quot; sets the bit and switches the open-drain output on; &quot;Open&quot; leaves it off.</translation>
    </message>
    <message>
        <source>Выход опорной частоты 8 Гц (TB): устанавливает бит TB, и вывод TB микросхемы выдаёт 8 Гц от кварцевого резонатора 7,2 МГц.</source>
        <translation>8 Hz reference output (TB): sets TB, and the chip&apos;s TB pin puts out 8 Hz derived from its 7.2 MHz crystal.</translation>
    </message>
    <message>
        <source>Управление частотой настройки LM7001: вход, шаг и делитель или частота ГУНа или приёма, которая его задаёт. Изменение попадает в микросхему со следующей передачей.</source>
        <translation>The LM7001&apos;s tuning: the input, the step and the divider, or the VCO or reception frequency that sets it. A change reaches the chip with the next send.</translation>
    </message>
    <message>
        <source>Вход: FM или AM задаёт бит S (1 для FM), выбирающий вход микросхемы. Переключение меняет и ПЧ (10700 или 450 кГц), если вы не ввели свою.</source>
        <translation>Input: FM or AM sets S (1 for FM), which picks the chip&apos;s input. Switching it also changes the IF (10700 or 450 kHz), unless you typed your own.</translation>
    </message>
    <message>
        <source>Шаг, кГц: опорная частота 100, 50 или 25 кГц (R0–R2). Частота ГУНа = делитель × шаг.</source>
        <translation>Step, kHz: the reference, 100, 50 or 25 kHz (R0–R2). VCO frequency = divider × step.</translation>
    </message>
    <message>
        <source>Делитель 1–16383 (D0–D13), используется как введён. Введите его и нажмите Enter или покиньте поле; стрелки рядом меняют его на единицу.</source>
        <translation>The divider, 1–16383 (D0–D13), used as entered. Type it and press Enter or leave the field; the arrows beside it step it by one.</translation>
    </message>
    <message>
        <source>ГУН: частота ГУНа в МГц, делитель × шаг. Когда «Режим ввода» — «Частота ГУНа», её вводят здесь; частота не на сетке шага не принимается.</source>
        <translation>VCO: the VCO frequency in MHz, divider × step. With &quot;Enter as&quot; set to &quot;VCO frequency&quot; you type it here; a frequency off the step&apos;s grid is refused.</translation>
    </message>
    <message>
        <source>Приём: частота приёма в МГц, ГУН − ПЧ; показывается, пока ниже включено «Использовать задание реальной частоты приема». Когда «Режим ввода» — «Частота приема», её вводят здесь.</source>
        <translation>RX: the reception frequency in MHz, VCO − IF, shown while &quot;Tune by the actual reception frequency&quot; is on below. With &quot;Enter as&quot; set to &quot;RX frequency&quot; you type it here.</translation>
    </message>
    <message>
        <source>Режим ввода: что вводится — делитель, частота ГУНа или частота приёма (она — при включённой ПЧ ниже). Остальные поля следуют из введённого.</source>
        <translation>Enter as: what you type, the divider, the VCO frequency or the reception frequency (this one with the IF option on below). The other fields follow from it.</translation>
    </message>
    <message>
        <source>Постоянно передавать данные: слово передаётся на каждом такте 100 мс, пока эта страница впереди; кнопка «Передать!» недоступна.</source>
        <translation>Send continuously: the word goes out on every 100 ms tick while this page is in front, and &quot;Send!&quot; is greyed.</translation>
    </message>
    <message>
        <source>Передать!: однократно передаёт 24-разрядное слово. В строке состояния — «Запись» и переданное слово в шестнадцатеричном виде; микросхема ничего не отвечает.</source>
        <translation>Send!: sends the 24-bit word once. The status bar shows &quot;Write&quot; and the word sent, in hex; the chip answers nothing.</translation>
    </message>
    <message>
        <source>Промежуточная частота: «Использовать задание реальной частоты приема» включает поле частоты приёма (приём = ГУН − ПЧ). В микросхему ничего не передаётся.</source>
        <translation>Intermediate frequency: &quot;Tune by the actual reception frequency&quot; turns on the reception field (reception = VCO − IF). Nothing goes to the chip.</translation>
    </message>
    <message>
        <source>Промежуточная частота в кГц со знаком: отрицательная, когда гетеродин ниже частоты приёма. Обычно 10700 для FM и 450 для AM.</source>
        <translation>The intermediate frequency in kHz, with its sign: negative when the oscillator is below the reception frequency. Usually 10700 for FM and 450 for AM.</translation>
    </message>
    <message>
        <source>Линии параллельного порта: какая линия данных (D0–D7) несёт CE, CL и DI и какая линия состояния — DO. Два сигнала не могут занимать одну линию. DO читается только у LC72131.</source>
        <translation>Parallel port lines: which data line (D0–D7) carries CE, CL and DI, and which status line carries DO. Two signals cannot share a line. DO is read from the LC72131 only.</translation>
    </message>
    <message>
        <source>Chip Enable (CE): линия данных, выделяющая каждую передачу (D0–D7 — выводы 2–9 разъёма DB-25).</source>
        <translation>Chip Enable (CE): the data line that frames each transfer (D0–D7 are pins 2–9 of the DB-25).</translation>
    </message>
    <message>
        <source>Clock (CL): линия данных, тактирующая каждый бит (D0–D7 — выводы 2–9 разъёма DB-25).</source>
        <translation>Clock (CL): the data line that clocks each bit (D0–D7 are pins 2–9 of the DB-25).</translation>
    </message>
    <message>
        <source>Data In (DI): линия данных, по которой биты идут в микросхему (D0–D7 — выводы 2–9 разъёма DB-25).</source>
        <translation>Data In (DI): the data line that carries the bits to the chip (D0–D7 are pins 2–9 of the DB-25).</translation>
    </message>
    <message>
        <source>Data Out (DO): линия состояния, на которой читается DO микросхемы LC72131: ~BUSY (вывод 11 разъёма DB-25), ACK (10), PE (12), SLCT (13) или ERROR (15).</source>
        <translation>Data Out (DO): the status line the LC72131&apos;s DO is read on: ~BUSY (pin 11 of the DB-25), ACK (10), PE (12), SLCT (13) or ERROR (15).</translation>
    </message>
    <message>
        <source>Частота резонатора (только для LC72131): 4,5 или 7,2 МГц передаёт XS = 0 или 1 — какой резонатор стоит у микросхемы; выберите тот, что на плате. Шаги значат одно и то же с любым из них.</source>
        <translation>Crystal frequency (LC72131 only): 4.5 or 7.2 MHz sends XS = 0 or 1, telling the chip which crystal is fitted; choose the one on the board. The steps mean the same with either.</translation>
    </message>
    <message>
        <source>Реальная частота кварцевого резонатора в кГц: по ней пересчитываются значения «Реальная частота, МГц» на странице LC72131. В микросхему не передаётся.</source>
        <translation>The crystal&apos;s actual frequency in kHz: the &quot;Actual frequency, MHz&quot; figures of the LC72131 page are recomputed from it. Nothing goes to the chip.</translation>
    </message>
    <message>
        <source>Промежуточная частота: «Использовать задание реальной частоты приема» включает поле частоты приёма на странице LC72131 (приём = ГУН − ПЧ). ПЧ в кГц со знаком: отрицательная, когда гетеродин ниже частоты приёма. В микросхему не передаётся.</source>
        <translation>Intermediate frequency: &quot;Tune by the actual reception frequency&quot; turns on the reception field of the LC72131 page (reception = VCO − IF). The IF is in kHz, with its sign: negative when the oscillator is below the reception frequency. Nothing goes to the chip.</translation>
    </message>
    <message>
        <source>Строка состояния: «Чтение» и «Запись», пока микросхема читается и записывается, и как данные идут в микросхему — постоянно или по кнопке «Передать!». Поверх последней панели на несколько секунд — удалённая настройка и слово, переданное страницей LM7001.</source>
        <translation>The status bar: &quot;Read&quot; and &quot;Write&quot; while the chip is read and written, and how data go to the chip: continuously, or when &quot;Send!&quot; is pressed. Over the last panel, for a few seconds: remote tuning, and the word the LM7001 page sent.</translation>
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
        <source>файл достиг предела в %1 МиБ (--trace-max-mb)</source>
        <translation>the file has reached its limit of %1 MiB (--trace-max-mb)</translation>
    </message>
    <message>
        <source>Запись трассы шины в %1 прекращена: %2.

Программа работает дальше без трассы.</source>
        <translation>Recording the bus trace to %1 has stopped: %2.

The program goes on without a trace.</translation>
    </message>
    <message>
        <source>%1 на порту %2, без rigctl</source>
        <translation>%1 on %2, no rigctl</translation>
    </message>
    <message>
        <source>%1 на порту %2, rigctl на %3</source>
        <translation>%1 on %2, rigctl on %3</translation>
    </message>
    <message>
        <source>--settings %1

Настройки остались прежними.</source>
        <translation>--settings %1

The settings stay as they were.</translation>
    </message>
    <message>
        <source>В файле настроек впереди страница %1, а порт моделирует %2: в этом запуске впереди страница %2, а в файле остаётся page=%3, пока страницу не сменят.</source>
        <translation>The settings file&apos;s page is the %1&apos;s, but the port simulates an %2: the %2 page is in front for this run, and the file keeps page=%3 until the page is changed.</translation>
    </message>
    <message>
        <source>В файле настроек впереди страница %1, а --simulate моделирует %2: то, что передаёт страница %1, не примет ни одна микросхема. Модель %1:</source>
        <translation>The settings file&apos;s page is the %1&apos;s, but --simulate simulates an %2: what the %1 page sends reaches no chip. For a simulated %1:</translation>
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
    <message>
        <source>Обзор диапазона: окно, в котором микросхема проходит диапазон по шагам, на каждом шаге измеряется ПЧ, и находятся станции и диапазон захвата ФАПЧ.</source>
        <translation>Band scan: opens a window that steps the chip through a band, measures the IF at each point, and finds the stations and the PLL&apos;s lock range.</translation>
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
