<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="bg_BG">
<context>
    <name>BankCheck</name>
    <message>
        <source>The question bank has 1 fault; nothing was written.</source>
        <translation>Банката с въпроси има 1 грешка; нищо не е записано.</translation>
    </message>
    <message>
        <source>The question bank has %1 faults; nothing was written.</source>
        <translation>Банката с въпроси има %1 грешки; нищо не е записано.</translation>
    </message>
</context>
<context>
    <name>BankFile</name>
    <message>
        <source>question %1: %2</source>
        <translation>въпрос %1: %2</translation>
    </message>
    <message>
        <source>the file is larger than %1 bytes</source>
        <translation>файлът е по-голям от %1 байта</translation>
    </message>
    <message>
        <source>the line is not UTF-8 text</source>
        <translation>редът не е текст в UTF-8</translation>
    </message>
    <message>
        <source>the file is UTF-16 (&quot;Unicode&quot;) text, not UTF-8: save it again as UTF-8 (in Notepad: &quot;Save As&quot;, encoding &quot;UTF-8&quot;)</source>
        <translation>файлът е текст в UTF-16 („Unicode“), а не в UTF-8: запишете го отново като UTF-8 (в Notepad: „Запиши като“, кодиране „UTF-8“)</translation>
    </message>
    <message>
        <source>the file is Windows-1251 (&quot;ANSI&quot;) text, not UTF-8: save it again as UTF-8 (in Notepad: &quot;Save As&quot;, encoding &quot;UTF-8&quot;)</source>
        <translation>файлът е текст в Windows-1251 („ANSI“), а не в UTF-8: запишете го отново като UTF-8 (в Notepad: „Запиши като“, кодиране „UTF-8“)</translation>
    </message>
    <message>
        <source>the line holds a control character</source>
        <translation>редът съдържа управляващ знак</translation>
    </message>
    <message>
        <source>the id &quot;%1&quot; is not %2</source>
        <translation>името „%1“ не е %2</translation>
    </message>
    <message>
        <source>&apos;%1:&apos; must stand before the first question</source>
        <translation>&apos;%1:&apos; трябва да стои преди първия въпрос</translation>
    </message>
    <message>
        <source>malformed line: it does not start with a keyword and &apos;:&apos; (%1)</source>
        <translation>неправилен ред: не започва с ключова дума и &apos;:&apos; (%1)</translation>
    </message>
    <message>
        <source>malformed line: unknown keyword &apos;%1&apos; (expected %2)</source>
        <translation>неправилен ред: непозната ключова дума &apos;%1&apos; (очаква се %2)</translation>
    </message>
    <message>
        <source>&apos;%1:&apos; stands before the first %2</source>
        <translation>&apos;%1:&apos; стои преди първото %2</translation>
    </message>
    <message>
        <source>a second %1; a question has one key</source>
        <translation>второ %1; въпросът има един ключ</translation>
    </message>
    <message>
        <source>a second &apos;figure:&apos;; a question has one figure at most</source>
        <translation>второ &apos;figure:&apos;; въпросът има най-много една фигура</translation>
    </message>
    <message>
        <source>&apos;figure:&apos; without a file name</source>
        <translation>&apos;figure:&apos; без име на файл</translation>
    </message>
    <message>
        <source>%1 settings rows; a bank needs exactly %2</source>
        <translation>%1 реда с настройки; банката трябва да има точно %2</translation>
    </message>
    <message>
        <source>%1 questions, %2 with the copy of the first one for the guess check; a test needs %3 to %4</source>
        <translation>%1 въпроса, %2 с копието на първия за проверката за налучкване; тестът трябва да има от %3 до %4</translation>
    </message>
    <message>
        <source>%1 questions; a test needs %2 to %3</source>
        <translation>%1 въпроса; тестът трябва да има от %2 до %3</translation>
    </message>
    <message>
        <source>1 option; a question needs %1 to %2 options</source>
        <translation>1 отговор; въпросът трябва да има от %1 до %2 отговора</translation>
    </message>
    <message>
        <source>%1 options; a question needs %2 to %3 options</source>
        <translation>%1 отговора; въпросът трябва да има от %2 до %3 отговора</translation>
    </message>
    <message>
        <source>both %1 and a %2 option; give one of them</source>
        <translation>и %1, и отговор %2; оставете само едното</translation>
    </message>
    <message>
        <source>no right answer; mark one option %1</source>
        <translation>няма верен отговор; отбележете един отговор с %1</translation>
    </message>
    <message>
        <source>%1 options are marked %2; exactly one may be</source>
        <translation>%1 отговора са отбелязани с %2; може да е само един</translation>
    </message>
    <message>
        <source>the key &quot;%1&quot; matches no option</source>
        <translation>ключът „%1“ не съвпада с нито един отговор</translation>
    </message>
    <message>
        <source>the key &quot;%1&quot; matches %2 options; it must match one</source>
        <translation>ключът „%1“ съвпада с %2 отговора; трябва да съвпада с един</translation>
    </message>
    <message>
        <source>phrase mode is on, but the stem has no gap &quot;_&quot;</source>
        <translation>режимът „фраза“ е включен, но условието няма празно място „_“</translation>
    </message>
    <message>
        <source>figure &quot;%1&quot;: give a plain file name beside the bank file</source>
        <translation>фигура „%1“: дайте само име на файл до файла на банката</translation>
    </message>
    <message>
        <source>figure &quot;%1&quot; is missing beside the bank file</source>
        <translation>фигура „%1“ липсва до файла на банката</translation>
    </message>
    <message>
        <source>figure &quot;%1&quot; %2</source>
        <translation>фигура „%1“ %2</translation>
    </message>
    <message>
        <source>a test id: 1 to %1 characters, lowercase Latin letters and digits with single &apos;-&apos; between them, starting with a letter</source>
        <translation>име на тест: от 1 до %1 знака, малки латински букви и цифри с единично &apos;-&apos; между тях, започва с буква</translation>
    </message>
    <message>
        <source>%1: the bank has no &apos;id:&apos; line and its folder name &quot;%2&quot; is not %3; add a line &apos;id: NAME&apos; before the first question</source>
        <translation>%1: банката няма ред &apos;id:&apos;, а името на папката ѝ „%2“ не е %3; добавете ред &apos;id: ИМЕ&apos; преди първия въпрос</translation>
    </message>
    <message>
        <source>%1: cannot be opened: %2</source>
        <translation>%1: не може да се отвори: %2</translation>
    </message>
    <message>
        <source>is %1×%2 pixels; the figure box holds at most %3×%4</source>
        <translation>е %1×%2 пиксела; полето за фигура побира най-много %3×%4</translation>
    </message>
    <message>
        <source>has a double-size image &quot;%1&quot; that cannot be read as an image</source>
        <translation>има изображение с двоен размер „%1“, което не може да се прочете</translation>
    </message>
    <message>
        <source>has a double-size image &quot;%1&quot; of %2×%3 pixels; it must be exactly %4×%5</source>
        <translation>има изображение с двоен размер „%1“ от %2×%3 пиксела; трябва да е точно %4×%5</translation>
    </message>
    <message>
        <source>cannot be read as an image</source>
        <translation>не може да се прочете като изображение</translation>
    </message>
    <message>
        <source>the version &quot;%1&quot; is not %2</source>
        <translation>версията „%1“ не е %2</translation>
    </message>
    <message>
        <source>a second &apos;%1:&apos;; a bank has one %1 (the first is on line %2)</source>
        <translation>второ &apos;%1:&apos;; банката има едно %1 (първото е на ред %2)</translation>
    </message>
    <message>
        <source>a version X.Y.Z: X and Y from 0 to 255, Z from 0 to 65535, without leading zeros (raise it for a mended test)</source>
        <translation>версия X.Y.Z: X и Y от 0 до 255, Z от 0 до 65535, без водещи нули (увеличете я за поправен тест)</translation>
    </message>
</context>
<context>
    <name>Export</name>
    <message>
        <source>usage: velk-teacher import FILE [--out BANK]</source>
        <translation>употреба: velk-teacher import ФАЙЛ [--out БАНКА]</translation>
    </message>
    <message>
        <source>usage: velk-teacher export BANK --gift|--moodle-xml [--out FILE]</source>
        <translation>употреба: velk-teacher export БАНКА --gift|--moodle-xml [--out ФАЙЛ]</translation>
    </message>
    <message>
        <source>The question bank has 1 fault; nothing was exported.</source>
        <translation>Банката с въпроси има 1 грешка; нищо не е изнесено.</translation>
    </message>
    <message>
        <source>The question bank has %1 faults; nothing was exported.</source>
        <translation>Банката с въпроси има %1 грешки; нищо не е изнесено.</translation>
    </message>
    <message>
        <source>%1: cannot be written: %2</source>
        <translation>%1: не може да се запише: %2</translation>
    </message>
    <message>
        <source>%1: written</source>
        <translation>%1: записан</translation>
    </message>
    <message>
        <source>%1: 1 figure left out, as GIFT carries no images: %2</source>
        <translation>%1: 1 фигура е пропусната, защото GIFT не носи изображения: %2</translation>
    </message>
    <message>
        <source>%1: %2 figures left out, as GIFT carries no images: %3</source>
        <translation>%1: %2 фигури са пропуснати, защото GIFT не носи изображения: %3</translation>
    </message>
</context>
<context>
    <name>FitCheck</name>
    <message>
        <source>“%1”</source>
        <translation>„%1“</translation>
    </message>
    <message>
        <source>%1:%2: question %3: %4</source>
        <translation>%1:%2: въпрос %3: %4</translation>
    </message>
    <message>
        <source>the option %1 is wider than %2: %3 is %4 pixels, and the line there is %5</source>
        <translation>отговорът %1 е по-широк от %2: %3 е %4 пиксела, а редът там е %5</translation>
    </message>
    <message>
        <source>the option %1 takes %2 line, and %3 shows %4</source>
        <translation>отговорът %1 заема %2 ред, а %3 показва %4</translation>
    </message>
    <message>
        <source>the option %1 takes %2 lines, and %3 shows %4</source>
        <translation>отговорът %1 заема %2 реда, а %3 показва %4</translation>
    </message>
    <message>
        <source>the stem takes %1 line, and the question box shows %2</source>
        <translation>условието заема %1 ред, а полето за въпроса показва %2</translation>
    </message>
    <message>
        <source>the stem takes %1 lines, and the question box shows %2</source>
        <translation>условието заема %1 реда, а полето за въпроса показва %2</translation>
    </message>
    <message>
        <source>the option box</source>
        <translation>полето за отговор</translation>
    </message>
    <message>
        <source>the narrow fifth column</source>
        <translation>тясната пета колона</translation>
    </message>
    <message>
        <source>the line of the explanation is wider than the box and wraps onto %1 lines</source>
        <translation>редът от обяснението е по-широк от полето и се пренася на %1 реда</translation>
    </message>
    <message>
        <source>the explanation takes %1 lines, and the box shows %2 at once; from this line on the pupil scrolls</source>
        <translation>обяснението заема %1 реда, а полето показва %2 наведнъж; от този ред нататък ученикът превърта</translation>
    </message>
</context>
<context>
    <name>Import</name>
    <message>
        <source>the answer &quot;%1&quot; is the letter of no option</source>
        <translation>отговорът „%1“ не е буквата на нито една възможност</translation>
    </message>
    <message>
        <source>no line &quot;ANSWER:&quot; names the right option</source>
        <translation>няма ред „ANSWER:“ с верния отговор</translation>
    </message>
    <message>
        <source>is a drawing (SVG), not a picture of pixels</source>
        <translation>е чертеж (SVG), а не изображение от пиксели</translation>
    </message>
    <message>
        <source>is too large to read (%1 × %2)</source>
        <translation>е твърде голямо, за да се прочете (%1 × %2)</translation>
    </message>
    <message>
        <source>cannot be read as an image (PNG, JPEG, GIF or BMP)</source>
        <translation>не може да се прочете като изображение (PNG, JPEG, GIF или BMP)</translation>
    </message>
    <message>
        <source>a text without answers (a description), not a question</source>
        <translation>текст без отговори (описание), а не въпрос</translation>
    </message>
    <message>
        <source>the answers&apos; &quot;{&quot; is never closed with &quot;}&quot;</source>
        <translation>„{“ пред отговорите не е затворена с „}“</translation>
    </message>
    <message>
        <source>more than one set of answers in one question</source>
        <translation>повече от един набор отговори в един въпрос</translation>
    </message>
    <message>
        <source>a numerical question</source>
        <translation>въпрос с числов отговор</translation>
    </message>
    <message>
        <source>an essay question</source>
        <translation>въпрос със свободен отговор (есе)</translation>
    </message>
    <message>
        <source>answers without &quot;=&quot; or &quot;~&quot; before them</source>
        <translation>отговори без „=“ или „~“ пред тях</translation>
    </message>
    <message>
        <source>a matching question</source>
        <translation>въпрос за съответствие</translation>
    </message>
    <message>
        <source>a short-answer question</source>
        <translation>въпрос с кратък отговор</translation>
    </message>
    <message>
        <source>a question with several right answers</source>
        <translation>въпрос с няколко верни отговора</translation>
    </message>
    <message>
        <source>no option is marked right</source>
        <translation>нито един отговор не е отбелязан като верен</translation>
    </message>
    <message>
        <source>the question has no text</source>
        <translation>въпросът няма текст</translation>
    </message>
    <message>
        <source>1 option; a question of ours has 2 to 5</source>
        <translation>1 отговор; нашите въпроси имат от 2 до 5</translation>
    </message>
    <message>
        <source>%1 options; a question of ours has 2 to 5</source>
        <translation>%1 отговора; нашите въпроси имат от 2 до 5</translation>
    </message>
    <message>
        <source>no single right answer</source>
        <translation>няма точно един верен отговор</translation>
    </message>
    <message>
        <source>an option has no text</source>
        <translation>отговор без текст</translation>
    </message>
    <message>
        <source>two options read &quot;%1&quot;</source>
        <translation>два отговора гласят „%1“</translation>
    </message>
    <message>
        <source>%1: cannot be opened: %2</source>
        <translation>%1: не може да се отвори: %2</translation>
    </message>
    <message>
        <source>%1: the file is larger than %2 MB</source>
        <translation>%1: файлът е по-голям от %2 MB</translation>
    </message>
    <message>
        <source>%1: %2, text in %3</source>
        <translation>%1: %2, текст в %3</translation>
    </message>
    <message>
        <source>a test holds %1 questions at most</source>
        <translation>тестът побира най-много %1 въпроса</translation>
    </message>
    <message>
        <source>%1:%2: question &quot;%3&quot;: %4; not imported</source>
        <translation>%1:%2: въпрос „%3“: %4; не е внесен</translation>
    </message>
    <message>
        <source>%1 imported</source>
        <comment>one</comment>
        <translation>%1 внесен</translation>
    </message>
    <message>
        <source>%1 imported</source>
        <comment>many</comment>
        <translation>%1 внесени</translation>
    </message>
    <message>
        <source>%1 not imported</source>
        <comment>one</comment>
        <translation>%1 невнесен</translation>
    </message>
    <message>
        <source>%1 not imported</source>
        <comment>many</comment>
        <translation>%1 невнесени</translation>
    </message>
    <message>
        <source>%1: no question in it can be a question of ours; no bank was written</source>
        <translation>%1: нито един въпрос в него не може да стане наш; банка не е записана</translation>
    </message>
    <message>
        <source>%1: the folder cannot be made</source>
        <translation>%1: папката не може да се създаде</translation>
    </message>
    <message>
        <source>%1: cannot be written: %2</source>
        <translation>%1: не може да се запише: %2</translation>
    </message>
    <message>
        <source>%1:%2: question &quot;%3&quot;</source>
        <translation>%1:%2: въпрос „%3“</translation>
    </message>
    <message>
        <source>%1: image &quot;%2&quot;: a question shows one figure; left out</source>
        <translation>%1: изображение „%2“: въпросът показва една фигура; пропуснато</translation>
    </message>
    <message>
        <source>%1: image &quot;%2&quot; %3; the question has no figure</source>
        <translation>%1: изображение „%2“ %3; въпросът остава без фигура</translation>
    </message>
    <message>
        <source>%1: image &quot;%2&quot; of %3 × %4 scaled to %5 × %6</source>
        <translation>%1: изображение „%2“ от %3 × %4 е смалено до %5 × %6</translation>
    </message>
    <message>
        <source>, and to %1 × %2 for screens of double density</source>
        <translation> и до %1 × %2 за екрани с двойна плътност</translation>
    </message>
    <message>
        <source>%1: the bank is written</source>
        <translation>%1: банката е записана</translation>
    </message>
    <message>
        <source>%1: 1 question; a test needs %2 to %3 with the copy for the guess check: add more before making the test</source>
        <translation>%1: 1 въпрос; тестът трябва да има от %2 до %3 с копието за проверката за налучкване: добавете още, преди да направите теста</translation>
    </message>
    <message>
        <source>%1: %4 questions; a test needs %2 to %3 with the copy for the guess check: add more before making the test</source>
        <translation>%1: %4 въпроса; тестът трябва да има от %2 до %3 с копието за проверката за налучкване: добавете още, преди да направите теста</translation>
    </message>
    <message>
        <source>an embedded-answers (cloze) question</source>
        <translation>въпрос с вградени отговори (cloze)</translation>
    </message>
    <message>
        <source>a question of type &quot;%1&quot;</source>
        <translation>въпрос от вида „%1“</translation>
    </message>
    <message>
        <source>line %1: the XML is broken: %2</source>
        <translation>ред %1: XML-ът е повреден: %2</translation>
    </message>
    <message>
        <source>UTF-8</source>
        <translation>UTF-8</translation>
    </message>
    <message>
        <source>UTF-8 with a byte-order mark</source>
        <translation>UTF-8 със знак за реда на байтовете (BOM)</translation>
    </message>
    <message>
        <source>Windows-1251 (Cyrillic)</source>
        <translation>Windows-1251 (кирилица)</translation>
    </message>
</context>
<context>
    <name>KitServices</name>
    <message>
        <source>Question banks and questions of other tools (*.txt *.gift *.xml)</source>
        <translation>Банки с въпроси и въпроси от други програми (*.txt *.gift *.xml)</translation>
    </message>
    <message>
        <source>Question banks (*.txt)</source>
        <translation>Банки с въпроси (*.txt)</translation>
    </message>
    <message>
        <source>Aiken, GIFT, Moodle XML (*.txt *.gift *.xml)</source>
        <translation>Aiken, GIFT, Moodle XML (*.txt *.gift *.xml)</translation>
    </message>
    <message>
        <source>Save the bank it becomes</source>
        <translation>Запиши внесената банка като</translation>
    </message>
    <message>
        <source>Open bank</source>
        <translation>Отвори банка</translation>
    </message>
</context>
<context>
    <name>MadeReport</name>
    <message>
        <source>package for Debian and Ubuntu</source>
        <translation>пакет за Debian и Ubuntu</translation>
    </message>
    <message>
        <source>folder for Windows in a zip, runs once unpacked</source>
        <translation>папка за Windows в zip, работи след разархивиране</translation>
    </message>
    <message>
        <source>installer for Windows</source>
        <translation>инсталатор за Windows</translation>
    </message>
    <message>
        <source>marking sheet, with the right answers</source>
        <translation>лист за проверка, с верните отговори</translation>
    </message>
    <message>
        <source>1 byte</source>
        <translation>1 байт</translation>
    </message>
    <message>
        <source>%1 bytes</source>
        <translation>%1 байта</translation>
    </message>
    <message>
        <source>%1 KB</source>
        <translation>%1 КБ</translation>
    </message>
    <message>
        <source>%1 MB</source>
        <translation>%1 МБ</translation>
    </message>
    <message>
        <source>The test is not made: not one file is written.</source>
        <translation>Тестът не е направен: не е записан нито един файл.</translation>
    </message>
    <message>
        <source>The test is made in the folder “%1”:</source>
        <translation>Тестът е направен в папката „%1“:</translation>
    </message>
    <message>
        <source>Only these files are made in the folder “%1”:</source>
        <translation>В папката „%1“ са направени само тези файлове:</translation>
    </message>
    <message>
        <source>Not made:</source>
        <translation>Не са направени:</translation>
    </message>
    <message>
        <source>Mind: the marking sheet (%1) holds the right answers. Do not give it to the pupils and do not put it with the files for them.</source>
        <translation>Внимание: листът за проверка (%1) съдържа верните отговори. Не го давайте на учениците и не го слагайте при файловете за тях.</translation>
    </message>
</context>
<context>
    <name>Maker</name>
    <message>
        <source>archive options</source>
        <translation>настройки на архива</translation>
    </message>
    <message>
        <source>archive</source>
        <translation>архив</translation>
    </message>
    <message>
        <source>%1: empty</source>
        <translation>%1: празен</translation>
    </message>
    <message>
        <source>the kit&apos;s linux/depends is empty</source>
        <translation>файлът linux/depends на комплекта е празен</translation>
    </message>
    <message>
        <source>the kit has no readable %1: %2</source>
        <translation>в комплекта няма четим %1: %2</translation>
    </message>
    <message>
        <source>%1: needs &apos;release-date: YYYY-MM-DD&apos; and &apos;changelog-date:&apos; in RFC 2822 form</source>
        <translation>%1: трябват &apos;release-date: ГГГГ-ММ-ДД&apos; и &apos;changelog-date:&apos; във вида на RFC 2822</translation>
    </message>
    <message>
        <source>%1: the template names @%2@, which the maker does not fill in</source>
        <translation>%1: шаблонът назовава @%2@, което не се попълва</translation>
    </message>
    <message>
        <source>%1  %2 bytes</source>
        <translation>%1  %2 байта</translation>
    </message>
    <message>
        <source>%1: the folder cannot be made</source>
        <translation>%1: папката не може да се създаде</translation>
    </message>
    <message>
        <source>package for Debian</source>
        <translation>пакет за Debian</translation>
    </message>
    <message>
        <source>archive for Windows</source>
        <translation>архив за Windows</translation>
    </message>
    <message>
        <source>installer for Windows</source>
        <translation>инсталатор за Windows</translation>
    </message>
    <message>
        <source>sheet for the teacher</source>
        <translation>лист за учителя</translation>
    </message>
    <message>
        <source>no Windows zip: the kit has no Windows program (%1)</source>
        <translation>няма zip за Windows: в комплекта няма програма за Windows (%1)</translation>
    </message>
    <message>
        <source>no Windows installer: the kit has no Windows program (%1)</source>
        <translation>няма инсталатор за Windows: в комплекта няма програма за Windows (%1)</translation>
    </message>
    <message>
        <source>checking the bank</source>
        <translation>проверка на банката</translation>
    </message>
    <message>
        <source>there is no kit at %1 (VELK_KIT_DIR names another)</source>
        <translation>няма комплект в %1 (VELK_KIT_DIR сочи друг)</translation>
    </message>
    <message>
        <source>%1: not written</source>
        <translation>%1: не е записан</translation>
    </message>
    <message>
        <source>%1: the PDF writer gave no creation date to fix</source>
        <translation>%1: PDF файлът е записан без дата на създаване, която да се поправи</translation>
    </message>
    <message>
        <source>usage: velk-teacher make BANK [--out DIR] [--deb] [--zip] [--msi] [--sheet]</source>
        <translation>употреба: velk-teacher make БАНКА [--out ПАПКА] [--deb] [--zip] [--msi] [--sheet]</translation>
    </message>
</context>
<context>
    <name>NewBank</name>
    <message>
        <source>The folder “%1” does not exist.</source>
        <translation>Папката „%1“ не съществува.</translation>
    </message>
    <message>
        <source>The folder “%1” already holds a bank (%2). Choose an empty folder or open that bank with “Open bank…”.</source>
        <translation>В папката „%1“ вече има банка (%2). Изберете празна папка или отворете тази банка с „Отвори банка…“.</translation>
    </message>
    <message>
        <source>The bank cannot be written in “%1”.</source>
        <translation>Банката не може да се запише в „%1“.</translation>
    </message>
</context>
<context>
    <name>PrepareTest</name>
    <message>
        <source>%1: there is no such bank file</source>
        <translation>%1: няма такъв файл с банка</translation>
    </message>
    <message>
        <source>%1: the bank cannot be packed for the program: %2</source>
        <translation>%1: банката не може да се пакетира за програмата: %2</translation>
    </message>
    <message>
        <source>it reads back otherwise</source>
        <translation>прочетена обратно, тя е друга</translation>
    </message>
</context>
<context>
    <name>velk::kit::KitWindow</name>
    <message>
        <source>Import of &quot;%1&quot;</source>
        <translation>Внасяне от „%1“</translation>
    </message>
    <message>
        <source>VELK for the teacher</source>
        <translation>ВЕЛК за учителя</translation>
    </message>
    <message>
        <source>&lt;b&gt;No bank is open.&lt;/b&gt;</source>
        <translation>&lt;b&gt;Няма отворена банка.&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Start a new question bank (“New bank”) or open your own (.txt) with “Open bank…”.</source>
        <translation>Започнете нова банка с въпроси („Нова банка“) или отворете своя (.txt) с „Отвори банка…“.</translation>
    </message>
    <message>
        <source>While you write the bank in a text editor, you see the test here as the pupil will see it, and every save shows at once. When the bank is ready, “Make test…” makes the files for the pupils.</source>
        <translation>Докато пишете банката в текстов редактор, тук виждате теста така, както ще го види ученикът, и всяко запазване се показва веднага. Когато банката е готова, „Направи тест…“ прави файловете за учениците.</translation>
    </message>
    <message>
        <source>&amp;Bank</source>
        <translation>&amp;Банка</translation>
    </message>
    <message>
        <source>New bank</source>
        <translation>Нова банка</translation>
    </message>
    <message>
        <source>A short bank to start from, every line explained</source>
        <translation>Кратка банка за начало, с обяснение на всеки ред</translation>
    </message>
    <message>
        <source>Open bank…</source>
        <translation>Отвори банка…</translation>
    </message>
    <message>
        <source>Recent banks</source>
        <translation>Последни банки</translation>
    </message>
    <message>
        <source>Make test…</source>
        <translation>Направи тест…</translation>
    </message>
    <message>
        <source>A Debian package, a zip and an installer for Windows, and a marking sheet</source>
        <translation>Пакет за Debian, zip и инсталатор за Windows и лист за проверка</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Изход</translation>
    </message>
    <message>
        <source>Bank</source>
        <translation>Банка</translation>
    </message>
    <message>
        <source>Make test</source>
        <translation>Направи тест</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Затвори</translation>
    </message>
    <message>
        <source>Open the folder</source>
        <translation>Отвори папката</translation>
    </message>
    <message>
        <source>The file “%1” does not exist.</source>
        <translation>Файлът „%1“ не съществува.</translation>
    </message>
    <message>
        <source>“%1” is not a file.</source>
        <translation>„%1“ не е файл.</translation>
    </message>
    <message>
        <source>“%1” is the bank of a made test, for the pupil&apos;s program. VELK for the teacher does not open made tests: open the bank&apos;s text file (bank.txt, for example).</source>
        <translation>„%1“ е банката на готов тест, за програмата на ученика. ВЕЛК за учителя не отваря готови тестове: отворете текстовия файл на банката (например bank.txt).</translation>
    </message>
    <message>
        <source>The file “%1” cannot be read.</source>
        <translation>Файлът „%1“ не може да се прочете.</translation>
    </message>
    <message>
        <source>“%1” is not a text file. A question bank is a text file (bank.txt, for example).</source>
        <translation>„%1“ не е текстов файл. Банката с въпроси е текстов файл (например bank.txt).</translation>
    </message>
    <message>
        <source>Open bank</source>
        <translation>Отвори банка</translation>
    </message>
    <message>
        <source>The pupil&apos;s window: “%1”</source>
        <translation>Прозорецът на ученика: „%1“</translation>
    </message>
    <message>
        <source>The bank %1 is open</source>
        <translation>Отворена е банката %1</translation>
    </message>
    <message>
        <source>The bank “%1” is no longer there; it leaves the list.</source>
        <translation>Банката „%1“ вече не е там; махам я от списъка.</translation>
    </message>
    <message>
        <source>Clear the list</source>
        <translation>Изчисти списъка</translation>
    </message>
    <message>
        <source>Folder for the new bank</source>
        <translation>Папка за новата банка</translation>
    </message>
    <message>
        <source>Folder for the test&apos;s files</source>
        <translation>Папка за файловете на теста</translation>
    </message>
    <message>
        <source>The bank has 1 fault; mend it and save the file.</source>
        <translation>Банката има 1 грешка; поправете я и запазете файла.</translation>
    </message>
    <message>
        <source>The bank has %1 faults; mend them and save the file.</source>
        <translation>Банката има %1 грешки; поправете ги и запазете файла.</translation>
    </message>
    <message>
        <source>The test is made.</source>
        <translation>Тестът е направен.</translation>
    </message>
    <message>
        <source>The test is not made.</source>
        <translation>Тестът не е направен.</translation>
    </message>
    <message>
        <source>The test is made only in part.</source>
        <translation>Тестът е направен само отчасти.</translation>
    </message>
    <message>
        <source>No program opened the folder “%1”.</source>
        <translation>Никоя програма не отвори папката „%1“.</translation>
    </message>
    <message>
        <source>The new bank is “%1”. No program opened it: open it in a text editor, such as Notepad, and write your questions there. Each save shows here.</source>
        <translation>Новата банка е „%1“. Никоя програма не я отвори: отворете я в текстов редактор, например Notepad, и пишете въпросите там. Всеки запис се показва тук.</translation>
    </message>
</context>
<context>
    <name>velk::preview::Preview</name>
    <message>
        <source>warning: %1</source>
        <translation>внимание: %1</translation>
    </message>
    <message>
        <source>Figures drawn: %1; files changed: none</source>
        <translation>Начертани фигури: %1; променени файлове: няма</translation>
    </message>
    <message>
        <source>Figures drawn: %1; files changed: %2</source>
        <translation>Начертани фигури: %1; променени файлове: %2</translation>
    </message>
</context>
<context>
    <name>velk::preview::TeacherPanel</name>
    <message>
        <source>VELK - preview for the teacher: %1</source>
        <translation>ВЕЛК - преглед за учителя: %1</translation>
    </message>
    <message>
        <source>Bank: %1</source>
        <translation>Банка: %1</translation>
    </message>
    <message>
        <source>as the pupil</source>
        <translation>как ученикът</translation>
    </message>
    <message>
        <source>in order</source>
        <translation>по ред</translation>
    </message>
    <message>
        <source>New start</source>
        <translation>Нов старт</translation>
    </message>
    <message>
        <source>A new order of the questions and options, as on a new run</source>
        <translation>Нов ред на въпросите и отговорите, както при ново пускане</translation>
    </message>
    <message>
        <source>show the answer</source>
        <translation>покажи отговора</translation>
    </message>
    <message>
        <source>Questions (the chosen one shows in the pupil&apos;s window):</source>
        <translation>Въпроси (избраният се показва в прозореца на ученика):</translation>
    </message>
    <message>
        <source>What does not fit in the window:</source>
        <translation>Какво не се побира в прозореца:</translation>
    </message>
    <message>
        <source>Figures from figures.txt:</source>
        <translation>Фигури от figures.txt:</translation>
    </message>
    <message>
        <source>No changes.</source>
        <translation>Няма промени.</translation>
    </message>
    <message>
        <source>The bank is sound.</source>
        <translation>Банката е изправна.</translation>
    </message>
    <message>
        <source>The bank has 1 fault.</source>
        <translation>Банката има 1 грешка.</translation>
    </message>
    <message>
        <source>The bank has %1 faults.</source>
        <translation>Банката има %1 грешки.</translation>
    </message>
    <message>
        <source>The pupil&apos;s window shows the last sound bank.</source>
        <translation>Прозорецът на ученика показва последната изправна банка.</translation>
    </message>
    <message>
        <source>There is no sound bank to show.</source>
        <translation>Няма изправна банка за показване.</translation>
    </message>
    <message>
        <source>No faults.</source>
        <translation>Няма грешки.</translation>
    </message>
    <message>
        <source>Everything fits.</source>
        <translation>Всичко се побира.</translation>
    </message>
    <message>
        <source>The figures are drawn without remarks.</source>
        <translation>Фигурите са начертани без забележки.</translation>
    </message>
</context>
</TS>
