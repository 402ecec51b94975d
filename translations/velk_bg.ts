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
        <source>the line holds a control character</source>
        <translation>редът съдържа управляващ знак</translation>
    </message>
    <message>
        <source>&apos;id:&apos; must stand before the first question</source>
        <translation>&apos;id:&apos; трябва да стои преди първия въпрос</translation>
    </message>
    <message>
        <source>a second &apos;id:&apos;; a bank has one id (the first is on line %1)</source>
        <translation>второ &apos;id:&apos;; банката има едно име (първото е на ред %1)</translation>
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
        <source>%1: the program carries no question bank</source>
        <translation>%1: програмата не съдържа банка с въпроси</translation>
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
</context>
<context>
    <name>velk::kit::KitWindow</name>
    <message>
        <source>Import of &quot;%1&quot;</source>
        <translation>Внасяне от „%1“</translation>
    </message>
</context>
</TS>
