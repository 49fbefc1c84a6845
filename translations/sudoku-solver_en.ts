<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>Checker</name>
    <message>
        <source>正在解算，不能检查，请先结束解算（Esc）</source>
        <translation>Solving: end the search first (Esc), then check</translation>
    </message>
</context>
<context>
    <name>Clipboard</name>
    <message>
        <source>剪贴板里的文字太长，不是数独</source>
        <translation>The text on the clipboard is too long to be a Sudoku</translation>
    </message>
    <message>
        <source>粘贴</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>%1 个数字与规则冲突，没有填入</source>
        <translation>%1 digits break the rules and were left out</translation>
    </message>
    <message>
        <source>剪贴板里是 729 个字符的候选数写法，但 %1 的 9 个字符既不是候选数也不是一个数字</source>
        <translation>The clipboard holds a grid of 729 candidates, but the 9 characters of %1 are neither candidates nor one digit</translation>
    </message>
    <message>
        <source>剪贴板里没有数独</source>
        <translation>There is no Sudoku on the clipboard</translation>
    </message>
    <message>
        <source>剪贴板里有 %1 格，不是 81 格</source>
        <translation>The clipboard holds %1 cells, not 81</translation>
    </message>
    <message>
        <source>剪贴板里有%1</source>
        <translation>The clipboard holds %1</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>%1 %2 步</source>
        <translation>%1 %2 steps</translation>
    </message>
    <message>
        <source>，</source>
        <comment>between the techniques&apos; step counts</comment>
        <translation>, </translation>
    </message>
    <message>
        <source>已经填满</source>
        <translation>Already complete</translation>
    </message>
    <message>
        <source>无解：%1</source>
        <translation>No solution: %1</translation>
    </message>
    <message>
        <source>%1（逻辑填了 %2 格，还剩 %3 格）</source>
        <translation>%1 (logic placed %2 cells, %3 left)</translation>
    </message>
    <message>
        <source>%1（逻辑填了 %2 格，还剩 %3 格；%4）</source>
        <translation>%1 (logic placed %2 cells, %3 left; %4)</translation>
    </message>
    <message>
        <source>%1：逻辑找不到下一步</source>
        <translation>%1: logic finds no next step</translation>
    </message>
    <message>
        <source>无解</source>
        <translation>No solution</translation>
    </message>
    <message>
        <source>共 %1 个解</source>
        <translation>%1 solutions</translation>
    </message>
    <message>
        <source>超过 %1 个解（只数到 --max %1）</source>
        <translation>More than %1 solutions (counted up to --max %1)</translation>
    </message>
    <message>
        <source>无法写入标准输出：%1</source>
        <translation>Cannot write standard output: %1</translation>
    </message>
    <message>
        <source>选项 %1 不带值：“%2”。</source>
        <translation>Option %1 takes no value: “%2”.</translation>
    </message>
    <message>
        <source>选项 %1 后面要有一个值。</source>
        <translation>Option %1 needs a value.</translation>
    </message>
    <message>
        <source>%1 是窗口的选项，不能和 --solve、--count、--rate 或 --hint 一起用。</source>
        <translation>%1 is an option of the window; it cannot go with --solve, --count, --rate or --hint.</translation>
    </message>
    <message>
        <source>不认识的选项“%1”。</source>
        <translation>Unknown option “%1”.</translation>
    </message>
    <message>
        <source>用 sudoku-solver --help 查看用法。</source>
        <translation>See sudoku-solver --help for how to use it.</translation>
    </message>
    <message>
        <source>%1 或 %2</source>
        <comment>the last of a list of choices</comment>
        <translation>%1 or %2</translation>
    </message>
    <message>
        <source>、</source>
        <comment>between the items of a list</comment>
        <translation>, </translation>
    </message>
    <message>
        <source>--generate 要是 1 到 %1 之间的整数，不是“%2”。</source>
        <translation>--generate takes a whole number from 1 to %1, not “%2”.</translation>
    </message>
    <message>
        <source>不认识的技巧“%1”：可以是 %2。</source>
        <translation>Unknown technique “%1”: it can be %2.</translation>
    </message>
    <message>
        <source>不认识的难度“%1”：可以是 %2。</source>
        <translation>Unknown level “%1”: it can be %2.</translation>
    </message>
    <message>
        <source>技巧 %1 的题难度是 %2，不是 %3。</source>
        <translation>Puzzles for the technique %1 are of level %2, not %3.</translation>
    </message>
    <message>
        <source>不认识的对称“%1”：可以是 none 或 rotate180。</source>
        <translation>Unknown symmetry “%1”: it can be none or rotate180.</translation>
    </message>
    <message>
        <source>--seed 要是 0 到 18446744073709551615 之间的整数，不是“%1”。</source>
        <translation>--seed takes a whole number from 0 to 18446744073709551615, not “%1”.</translation>
    </message>
    <message>
        <source>：</source>
        <comment>after the input&apos;s name</comment>
        <translation>: </translation>
    </message>
    <message>
        <source>不认识的语言“%1”：可以是 zh（中文）或 en（English）。</source>
        <translation>Unknown language “%1”: it can be zh (Chinese) or en (English).</translation>
    </message>
    <message>
        <source>数独解算器：不开窗口，在命令行上解算、数解、评难度、提示或出数独题。
题目从 FILE 读入；没有 FILE 或 FILE 为 - 时从标准输入读入。</source>
        <translation>Sudoku Solver without its window: solves, counts, rates, hints or makes Sudoku puzzles on the command line.
Puzzles are read from FILE; from standard input when there is no FILE or FILE is -.</translation>
    </message>
    <message>
        <source>解算：每道题输出第一个解（81 个数字一行）。</source>
        <translation>Solve: print the first solution of each puzzle (81 digits on a line).</translation>
    </message>
    <message>
        <source>数解：每道题输出有几个解。</source>
        <translation>Count: print how many solutions each puzzle has.</translation>
    </message>
    <message>
        <source>--count 最多数到 N 个解（默认 1000，最大 %1）。</source>
        <translation>Let --count count up to N solutions (1000 by default, at most %1).</translation>
    </message>
    <message>
        <source>评难度：每道题输出用到的最难技巧和各技巧的步数。</source>
        <translation>Rate: print the hardest technique each puzzle needs, and the steps of each technique.</translation>
    </message>
    <message>
        <source>提示：每道题输出下一步，一句话。</source>
        <translation>Hint: print the next step of each puzzle, in one sentence.</translation>
    </message>
    <message>
        <source>出新题：输出 N 道只有一个解、去掉任何一个数字都不止一个解的题，每行一题，后面注明难度和最难的技巧（最多 %1 道）。</source>
        <translation>Make new puzzles: print N puzzles, each with one solution and more than one once any digit is taken out, one a line, followed by its level and hardest technique (at most %1).</translation>
    </message>
    <message>
        <source>练习一种技巧：新题要用到技巧 T，不用更难的（如 x-wing、naked-pair；难度随之而定）。</source>
        <translation>Practise a technique: the new puzzles need technique T and nothing harder (such as x-wing, naked-pair; the level follows from it).</translation>
    </message>
    <message>
        <source>新题的数字是否中心对称：rotate180（默认）或 none。</source>
        <translation>Whether the digits of the new puzzles are symmetric about the centre: rotate180 (the default) or none.</translation>
    </message>
    <message>
        <source>随机数的种子（0 到 18446744073709551615）：种子相同，出的题就相同。</source>
        <translation>The seed of the random numbers (0 to 18446744073709551615): the same seed makes the same puzzles.</translation>
    </message>
    <message>
        <source>界面和输出的语言：zh（中文，默认）或 en（English）；不给时用窗口里选的语言。</source>
        <translation>The language of the interface and the output: zh (Chinese, the default) or en (English); without it, the language chosen in the window.</translation>
    </message>
    <message>
        <source>题目文件：每行一题（81 格；或 729 个字符的带候选数写法，只读其中的数字），或 .sdk、.ss 文件；- 为标准输入。</source>
        <translation>A puzzle file: one puzzle a line (81 cells; or 729 characters with candidates, of which only the digits are read), or an .sdk or .ss file; - for standard input.</translation>
    </message>
    <message>
        <source>--%1 只能和 --generate 一起用。</source>
        <translation>--%1 goes only with --generate.</translation>
    </message>
    <message>
        <source>--max 只能和 --count 一起用。</source>
        <translation>--max goes only with --count.</translation>
    </message>
    <message>
        <source>--max 要是 1 到 %1 之间的整数，不是“%2”。</source>
        <translation>--max takes a whole number from 1 to %1, not “%2”.</translation>
    </message>
    <message>
        <source>--generate 不读文件。</source>
        <translation>--generate reads no file.</translation>
    </message>
    <message>
        <source>只能读一个文件。</source>
        <translation>Only one file can be read.</translation>
    </message>
    <message>
        <source>标准输入</source>
        <translation>standard input</translation>
    </message>
    <message>
        <source>标准输入已关闭</source>
        <translation>standard input is closed</translation>
    </message>
    <message>
        <source>无法读取 %1：%2</source>
        <translation>Cannot read %1: %2</translation>
    </message>
    <message>
        <source>给脚本读的输出，只有数字：--count 输出解的个数（数到上限时为 &gt;N），--solve 输出 81 个数字（无解时为空行），--rate 输出分数、难度和最难技巧的英文名（如 6.5 expert skyscraper），--hint 输出下一步（如 r3c5=7 或 r2c1&lt;&gt;7,r2c3&lt;&gt;7），--generate 只输出 81 个数字（0 为空格）。</source>
        <translation>Output for scripts, numbers and digits only: --count prints the number of solutions (&gt;N at the cap), --solve the 81 digits (an empty line when there is none), --rate the score, the level and the hardest technique (e.g. 6.5 expert skyscraper), --hint the next step (e.g. r3c5=7 or r2c1&lt;&gt;7,r2c3&lt;&gt;7), --generate the 81 digits alone (0 for an empty cell).</translation>
    </message>
    <message>
        <source>逻辑找不到下一步</source>
        <translation>logic finds no next step</translation>
    </message>
    <message>
        <source>用法：sudoku-solver --solve | --count [--max N] | --rate | --hint | --path [--plain] [FILE|-]
      sudoku-solver --generate N [--level L] [--technique T] [--symmetry none|rotate180] [--seed S] [--plain]
      sudoku-solver [FILE]（打开窗口）</source>
        <translation>Usage: sudoku-solver --solve | --count [--max N] | --rate | --hint | --path [--plain] [FILE|-]
       sudoku-solver --generate N [--level L] [--technique T] [--symmetry none|rotate180] [--seed S] [--plain]
       sudoku-solver [FILE] (opens the window)</translation>
    </message>
    <message>
        <source>解题步骤：每道题输出逻辑的每一步，一步一行：结论（如 r3c5=7 或 r2c1&lt;&gt;7,r2c3&lt;&gt;7）、制表符、技巧、制表符、一句话；每道题后空一行。</source>
        <translation>The path: every step logic takes for each puzzle, one a line: the conclusion (e.g. r3c5=7 or r2c1&lt;&gt;7,r2c3&lt;&gt;7), a tab, the technique, a tab, the sentence; a blank line after each puzzle.</translation>
    </message>
    <message>
        <source>要用 --solve、--count、--rate、--hint、--path 或 --generate 之一。</source>
        <translation>Use one of --solve, --count, --rate, --hint, --path or --generate.</translation>
    </message>
    <message>
        <source>--solve、--count、--rate、--hint、--path 和 --generate 只能用一个。</source>
        <translation>Only one of --solve, --count, --rate, --hint, --path and --generate can be used.</translation>
    </message>
    <message>
        <source>新题的难度：beginner（入门，只用唯一余数）、easy（简单，隐性唯一）、medium（中等，区块排除、数对、三数组）、hard（困难，X翼、剑鱼、XY翼、XYZ翼、W翼、唯一矩形、四数组、水母）、expert（专家，全双值格+1、简单染色、摩天楼、双线风筝、多宝鱼、X 链、XY 链、近锁定集 XZ、交替推理链）或 extreme（极难，强制链、强制网、嵌套强制网或需要试探）；默认 medium。</source>
        <translation>The level of the new puzzles: beginner (naked singles only), easy (hidden singles), medium (locked candidates, pairs, triples), hard (X-Wing, Swordfish, XY-Wing, XYZ-Wing, W-Wing, unique rectangles, quads, Jellyfish), expert (BUG+1, simple colouring, skyscraper, 2-string kite, turbot fish, X-Chain, XY-Chain, ALS-XZ, alternating inference chains) or extreme (forcing chains, forcing nets, nested nets or needs trial); medium by default.</translation>
    </message>
    <message>
        <source>技巧 %1 的题太少见，生成一道要很久；请改用 --level extreme。</source>
        <translation>Puzzles for the technique %1 are too rare to make one by one; use --level extreme instead.</translation>
    </message>
    <message>
        <source>%1：%2（%3）</source>
        <comment>score and level: the hardest technique (the steps of each)</comment>
        <translation>%1: %2 (%3)</translation>
    </message>
    <message>
        <source>%1：%2</source>
        <comment>score and level: needs trial</comment>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source> # %1：%2</source>
        <comment>after a new puzzle: its score and level, its hardest technique</comment>
        <translation> # %1: %2</translation>
    </message>
</context>
<context>
    <name>Hints</name>
    <message>
        <source>提示</source>
        <translation>Hint</translation>
    </message>
    <message>
        <source>已在 %1 填入 %2。</source>
        <translation>Placed %2 in %1.</translation>
    </message>
    <message>
        <source>已去掉 %1 个候选数。</source>
        <translation>Took out %1 candidates.</translation>
    </message>
    <message>
        <source>数独已经填完了。</source>
        <translation>The Sudoku is complete.</translation>
    </message>
    <message>
        <source>找不到逻辑步骤了，可以用“解算”试探。</source>
        <translation>Logic finds no further step; “Solve” can try digits.</translation>
    </message>
    <message>
        <source>问题：</source>
        <translation>Problem: </translation>
    </message>
    <message>
        <source>提示（%1）所在的%2</source>
        <translation>%2 of the hint (%1)</translation>
    </message>
    <message>
        <source>提示（%1）所用的格</source>
        <translation>A cell the hint (%1) uses</translation>
    </message>
    <message>
        <source>提示（%1）所用的另一种颜色的格</source>
        <translation>A cell of the other colour the hint (%1) uses</translation>
    </message>
    <message>
        <source>提示：%1。再按 Ctrl+H 看结论。</source>
        <translation>Hint: %1. Press Ctrl+H again for what follows.</translation>
    </message>
    <message>
        <source>提示：此格填 %1</source>
        <translation>Hint: this cell takes %1</translation>
    </message>
    <message>
        <source>提示：此格去掉候选数 %1</source>
        <translation>Hint: take candidate %1 out of this cell</translation>
    </message>
    <message>
        <source>；</source>
        <comment>between the notes on a cell</comment>
        <translation>; </translation>
    </message>
    <message>
        <source>%1。逻辑找不到下一步。</source>
        <translation>%1. Logic finds no next step.</translation>
    </message>
    <message>
        <source>正在找下一步…（Esc 停止）</source>
        <translation>Looking for the next step… (Esc stops)</translation>
    </message>
    <message>
        <source>已停止找下一步</source>
        <translation>Stopped looking for the next step</translation>
    </message>
</context>
<context>
    <name>History</name>
    <message>
        <source>输入 %1</source>
        <translation>Enter %1</translation>
    </message>
    <message>
        <source>清除</source>
        <translation>Clear cell</translation>
    </message>
</context>
<context>
    <name>MainMenu</name>
    <message>
        <source>文件(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>编辑(&amp;E)</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>查看(&amp;V)</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>解题(&amp;S)</source>
        <translation>&amp;Solve</translation>
    </message>
    <message>
        <source>帮助(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>键盘快捷键</source>
        <translation>Keyboard Shortcuts</translation>
    </message>
    <message>
        <source>关于数独解算器</source>
        <translation>About Sudoku Solver</translation>
    </message>
    <message>
        <source>新题(&amp;N)…</source>
        <translation>&amp;New Puzzle…</translation>
    </message>
    <message>
        <source>打开(&amp;O)…</source>
        <translation>&amp;Open…</translation>
    </message>
    <message>
        <source>最近打开(&amp;R)</source>
        <translation>&amp;Recent Files</translation>
    </message>
    <message>
        <source>上一题(&amp;V)</source>
        <translation>Pre&amp;vious Puzzle</translation>
    </message>
    <message>
        <source>下一题(&amp;X)</source>
        <translation>Ne&amp;xt Puzzle</translation>
    </message>
    <message>
        <source>另存为(&amp;A)…</source>
        <translation>Save &amp;As…</translation>
    </message>
    <message>
        <source>打印(&amp;P)…</source>
        <translation>&amp;Print…</translation>
    </message>
    <message>
        <source>导出 PDF(&amp;E)…</source>
        <translation>&amp;Export PDF…</translation>
    </message>
    <message>
        <source>退出(&amp;Q)</source>
        <translation>&amp;Quit</translation>
    </message>
    <message>
        <source>撤销(&amp;U)</source>
        <translation>&amp;Undo</translation>
    </message>
    <message>
        <source>重做(&amp;R)</source>
        <translation>&amp;Redo</translation>
    </message>
    <message>
        <source>复制(&amp;C)</source>
        <translation>&amp;Copy</translation>
    </message>
    <message>
        <source>复制（带候选数）(&amp;D)</source>
        <translation>Copy &amp;with Candidates</translation>
    </message>
    <message>
        <source>粘贴(&amp;P)</source>
        <translation>&amp;Paste</translation>
    </message>
    <message>
        <source>清空(&amp;L)</source>
        <translation>C&amp;lear</translation>
    </message>
    <message>
        <source>候选数(&amp;C)</source>
        <translation>&amp;Candidates</translation>
    </message>
    <message>
        <source>高亮(&amp;H)</source>
        <translation>&amp;Highlights</translation>
    </message>
    <message>
        <source>自动检查(&amp;A)</source>
        <translation>Check &amp;Automatically</translation>
    </message>
    <message>
        <source>语言(&amp;L)</source>
        <translation>&amp;Language</translation>
    </message>
    <message>
        <source>提示(&amp;H)</source>
        <translation>&amp;Hint</translation>
    </message>
    <message>
        <source>检查(&amp;C)</source>
        <translation>&amp;Check</translation>
    </message>
    <message>
        <source>难度(&amp;D)</source>
        <translation>&amp;Difficulty</translation>
    </message>
    <message>
        <source>填充(&amp;F)</source>
        <translation>&amp;Fill</translation>
    </message>
    <message>
        <source>解算(&amp;S)</source>
        <translation>&amp;Solve</translation>
    </message>
    <message>
        <source>下一个解(&amp;N)</source>
        <translation>&amp;Next Solution</translation>
    </message>
    <message>
        <source>键盘快捷键(&amp;K)</source>
        <translation>&amp;Keyboard Shortcuts</translation>
    </message>
    <message>
        <source>关于(&amp;A)</source>
        <translation>&amp;About</translation>
    </message>
    <message>
        <source>数独解算器 %1

检查、填充、解算数独，并一步步提示。

许可：MIT
Qt %2</source>
        <translation>Sudoku Solver %1

Checks, fills and solves Sudoku puzzles, and hints step by step.

Licence: MIT
Qt %2</translation>
    </message>
    <message>
        <source>撤销“%1”(&amp;U)</source>
        <translation>&amp;Undo “%1”</translation>
    </message>
    <message>
        <source>重做“%1”(&amp;R)</source>
        <translation>&amp;Redo “%1”</translation>
    </message>
    <message>
        <source>%1(&amp;S)</source>
        <comment>the solve item: the button&apos;s caption</comment>
        <translation>&amp;%1</translation>
    </message>
    <message>
        <source>解题步骤(&amp;P)</source>
        <translation>Solving Ste&amp;ps</translation>
    </message>
    <message>
        <source>数字 1–9：填入；0、Delete、Backspace：清除
方向键：移动；Tab：按钮与格子之间切换
Enter、空格：按下按钮；Esc：结束解算，或收起提示
F5：解算（解算时结束解算）；F6：填充；F8：下一个解
Ctrl+H：提示（再按看结论，三按执行）
F7：检查填的数字和去掉的候选数有没有错
Ctrl+L：解题步骤（逻辑的每一步，Esc 停止）
Ctrl+M：显示或隐藏候选数
Ctrl+1–9：在空格里去掉或恢复这个候选数；右键单击空格：候选数菜单
Ctrl+C、Ctrl+V：复制、粘贴整个数独
Ctrl+Shift+C：复制数独和候选数（729 个字符）
Ctrl+Z：撤销；Ctrl+Shift+Z、Ctrl+Y：重做
Ctrl+Shift+Delete：清空
Ctrl+N：新题
Ctrl+O：打开；Page Down、Page Up：文件里的下一题、上一题
Ctrl+Shift+S：另存为；Ctrl+P：打印
Ctrl+Q：退出</source>
        <translation>Digits 1–9: enter; 0, Delete, Backspace: clear
Arrow keys: move; Tab: between the buttons and the cells
Enter, Space: press a button; Esc: end solving, or put the hint away
F5: solve (end solving while it runs); F6: fill; F8: next solution
Ctrl+H: hint (again: what follows; a third time: carry it out)
F7: check the digits entered and the candidates taken out for mistakes
Ctrl+L: solving steps (every step of logic; Esc stops)
Ctrl+M: show or hide the candidates
Ctrl+1–9: take this candidate out of an empty cell, or bring it back; right-click an empty cell: candidates menu
Ctrl+C, Ctrl+V: copy, paste the whole Sudoku
Ctrl+Shift+C: copy the Sudoku with its candidates (729 characters)
Ctrl+Z: undo; Ctrl+Shift+Z, Ctrl+Y: redo
Ctrl+Shift+Delete: clear
Ctrl+N: new puzzle
Ctrl+O: open; Page Down, Page Up: next, previous puzzle of the file
Ctrl+Shift+S: save as; Ctrl+P: print
Ctrl+Q: quit</translation>
    </message>
</context>
<context>
    <name>NewPuzzle</name>
    <message>
        <source>%1，练习%2</source>
        <comment>a level, the technique to practise</comment>
        <translation>%1, practising %2</translation>
    </message>
    <message>
        <source>新题</source>
        <translation>New Puzzle</translation>
    </message>
    <message>
        <source>不限</source>
        <translation>Any</translation>
    </message>
    <message>
        <source>%1（宫对行列）</source>
        <comment>pointing</comment>
        <translation>%1 (pointing)</translation>
    </message>
    <message>
        <source>%1（行列对宫）</source>
        <comment>claiming</comment>
        <translation>%1 (claiming)</translation>
    </message>
    <message>
        <source>%1（双色排除）</source>
        <comment>colour trap</comment>
        <translation>%1 (colour trap)</translation>
    </message>
    <message>
        <source>%1（同色矛盾）</source>
        <comment>colour wrap</comment>
        <translation>%1 (colour wrap)</translation>
    </message>
    <message>
        <source>中心对称</source>
        <translation>Symmetric about the centre</translation>
    </message>
    <message>
        <source>不对称</source>
        <translation>None</translation>
    </message>
    <message>
        <source>难度(&amp;L)：</source>
        <translation>&amp;Level:</translation>
    </message>
    <message>
        <source>练习技巧(&amp;T)：</source>
        <translation>Practise &amp;technique:</translation>
    </message>
    <message>
        <source>对称(&amp;Y)：</source>
        <translation>S&amp;ymmetry:</translation>
    </message>
    <message>
        <source>出题</source>
        <translation>Make</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>已停止出题（%1）</source>
        <translation>Stopped making a puzzle (%1)</translation>
    </message>
    <message>
        <source>正在出题（%1）：已试 %2 个盘面…（Esc 停止）</source>
        <translation>Making a puzzle (%1): %2 grids tried… (Esc stops)</translation>
    </message>
    <message>
        <source>新题：%1，最难用到%2</source>
        <translation>New puzzle: %1, hardest technique %2</translation>
    </message>
</context>
<context>
    <name>Pencil</name>
    <message>
        <source>先选中一个空格，再按 Ctrl+数字 去掉或恢复候选数</source>
        <translation>Select an empty cell first, then press Ctrl+digit to take a candidate out or bring it back</translation>
    </message>
    <message>
        <source>%1 已经填了数字，没有候选数</source>
        <translation>%1 holds a digit: it has no candidates</translation>
    </message>
    <message>
        <source>恢复候选数 %1</source>
        <translation>Bring back candidate %1</translation>
    </message>
    <message>
        <source>去掉候选数 %1</source>
        <translation>Take out candidate %1</translation>
    </message>
    <message>
        <source>%1 所在的行、列或宫已有 %2，不能恢复这个候选数</source>
        <translation>The row, column or box of %1 already holds %2: this candidate cannot come back</translation>
    </message>
    <message>
        <source>%1 的候选数</source>
        <translation>Candidates of %1</translation>
    </message>
    <message>
        <source>填入</source>
        <translation>Place</translation>
    </message>
</context>
<context>
    <name>Printing</name>
    <message>
        <source>数独</source>
        <translation>Sudoku</translation>
    </message>
    <message>
        <source>数独解算器</source>
        <translation>Sudoku Solver</translation>
    </message>
    <message>
        <source>无法生成 PDF</source>
        <translation>Cannot make the PDF</translation>
    </message>
</context>
<context>
    <name>PuzzleFiles</name>
    <message>
        <source>一行 81 个字符 (*.txt *.sdm)</source>
        <translation>81 characters a line (*.txt *.sdm)</translation>
    </message>
    <message>
        <source>文件太大（超过 10 MB），不是数独文件</source>
        <translation>The file is too large (over 10 MB) to be a Sudoku file</translation>
    </message>
    <message>
        <source>这是一个文件夹</source>
        <translation>This is a folder</translation>
    </message>
    <message>
        <source>这是一个管道，不是普通文件</source>
        <translation>This is a pipe, not a regular file</translation>
    </message>
    <message>
        <source>这是一个设备，不是普通文件</source>
        <translation>This is a device, not a regular file</translation>
    </message>
    <message>
        <source>这是一个套接字，不是普通文件</source>
        <translation>This is a socket, not a regular file</translation>
    </message>
    <message>
        <source>这不是普通文件</source>
        <translation>This is not a regular file</translation>
    </message>
    <message>
        <source>无法打开 %1：%2</source>
        <translation>Cannot open %1: %2</translation>
    </message>
    <message>
        <source>正在读取 %1…（Esc 停止）</source>
        <translation>Reading %1… (Esc stops)</translation>
    </message>
    <message>
        <source>已停止打开 %1</source>
        <translation>Stopped opening %1</translation>
    </message>
    <message>
        <source>文件里没有数独</source>
        <translation>There is no Sudoku in the file</translation>
    </message>
    <message>
        <source>已停止</source>
        <translation>stopped</translation>
    </message>
    <message>
        <source>内存不足</source>
        <translation>out of memory</translation>
    </message>
    <message>
        <source>打开</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>%1：第 %2 / %3 题</source>
        <translation>%1: puzzle %2 of %3</translation>
    </message>
    <message>
        <source>（%1 处无法读取）</source>
        <translation> (%1 unreadable)</translation>
    </message>
    <message>
        <source>，%1 个数字与规则冲突</source>
        <translation>, %1 digits break the rules</translation>
    </message>
    <message>
        <source>无法保存 %1：%2</source>
        <translation>Cannot save %1: %2</translation>
    </message>
    <message>
        <source>已保存 %1</source>
        <translation>Saved %1</translation>
    </message>
    <message>
        <source>无法导出 %1：%2</source>
        <translation>Cannot export %1: %2</translation>
    </message>
    <message>
        <source>已导出 %1</source>
        <translation>Exported %1</translation>
    </message>
    <message>
        <source>打开数独</source>
        <translation>Open Sudoku</translation>
    </message>
    <message>
        <source>数独文件 (*.txt *.sdm *.sdk *.ss)</source>
        <translation>Sudoku files (*.txt *.sdm *.sdk *.ss)</translation>
    </message>
    <message>
        <source>所有文件 (*)</source>
        <translation>All files (*)</translation>
    </message>
    <message>
        <source>另存为</source>
        <translation>Save As</translation>
    </message>
    <message>
        <source>导出 PDF</source>
        <translation>Export PDF</translation>
    </message>
    <message>
        <source>作者：%1</source>
        <translation>Author: %1</translation>
    </message>
    <message>
        <source>描述：%1</source>
        <translation>Description: %1</translation>
    </message>
    <message>
        <source>难度：%1</source>
        <translation>Level: %1</translation>
    </message>
    <message>
        <source>；</source>
        <comment>between a puzzle&apos;s author, description and level</comment>
        <translation>; </translation>
    </message>
</context>
<context>
    <name>Rating</name>
    <message>
        <source>无法评定难度：</source>
        <translation>Cannot rate the difficulty: </translation>
    </message>
    <message>
        <source>%1：%2 步
</source>
        <translation>%1: %2 steps
</translation>
    </message>
    <message>
        <source>
共 %1 步，填了 %2 格，还剩 %3 格要靠试探。</source>
        <translation>
%1 steps in all, %2 cells placed, %3 cells left to trial.</translation>
    </message>
    <message>
        <source>
共 %1 步，填了 %2 格。</source>
        <translation>
%1 steps in all, %2 cells placed.</translation>
    </message>
    <message>
        <source>难度</source>
        <translation>Difficulty</translation>
    </message>
    <message>
        <source>（逻辑填了 %1 格，还剩 %2 格）</source>
        <translation> (logic placed %1 cells, %2 left)</translation>
    </message>
    <message>
        <source>
共 %1 步，填了 %2 格，还剩 %3 格。</source>
        <translation>
%1 steps in all, %2 cells placed, %3 cells left.</translation>
    </message>
    <message>
        <source>已停止评定难度</source>
        <translation>Stopped rating the difficulty</translation>
    </message>
    <message>
        <source>正在评定难度：已走 %1 步…（Esc 停止）</source>
        <translation>Rating the difficulty: %1 steps so far… (Esc stops)</translation>
    </message>
    <message>
        <source>难度 %1：需要试探</source>
        <translation>Difficulty %1: needs trial</translation>
    </message>
    <message>
        <source>难度 %1：%2</source>
        <translation>Difficulty %1: %2</translation>
    </message>
</context>
<context>
    <name>RecentFiles</name>
    <message>
        <source>%1 已经不在了，已从最近打开的列表中去掉</source>
        <translation>%1 is gone; it was taken off the recent files</translation>
    </message>
    <message>
        <source>清除列表(&amp;C)</source>
        <translation>&amp;Clear List</translation>
    </message>
</context>
<context>
    <name>SearchSession</name>
    <message>
        <source>解算</source>
        <translation>Solve</translation>
    </message>
    <message>
        <source>结束解算</source>
        <translation>End Solving</translation>
    </message>
    <message>
        <source>填充</source>
        <translation>Fill</translation>
    </message>
    <message>
        <source>解算中… 已猜 %L1 次</source>
        <translation>Solving… %L1 guesses</translation>
    </message>
    <message>
        <source>解算中…</source>
        <translation>Solving…</translation>
    </message>
    <message>
        <source>下一个解</source>
        <translation>Next Solution</translation>
    </message>
    <message>
        <source>第 %1 个解</source>
        <translation>Solution %1</translation>
    </message>
    <message>
        <source>无解</source>
        <translation>No solution</translation>
    </message>
    <message>
        <source>共 %1 个解</source>
        <translation>%1 solutions in all</translation>
    </message>
    <message>
        <source>解算出错，已结束</source>
        <translation>Solving failed and was ended</translation>
    </message>
</context>
<context>
    <name>Sentences</name>
    <message>
        <source>唯一余数</source>
        <translation>Naked single</translation>
    </message>
    <message>
        <source>隐性唯一</source>
        <translation>Hidden single</translation>
    </message>
    <message>
        <source>区块排除</source>
        <translation>Locked candidates</translation>
    </message>
    <message>
        <source>显性数对</source>
        <translation>Naked pair</translation>
    </message>
    <message>
        <source>隐性数对</source>
        <translation>Hidden pair</translation>
    </message>
    <message>
        <source>显性三数组</source>
        <translation>Naked triple</translation>
    </message>
    <message>
        <source>隐性三数组</source>
        <translation>Hidden triple</translation>
    </message>
    <message>
        <source>显性四数组</source>
        <translation>Naked quad</translation>
    </message>
    <message>
        <source>隐性四数组</source>
        <translation>Hidden quad</translation>
    </message>
    <message>
        <source>X翼</source>
        <translation>X-Wing</translation>
    </message>
    <message>
        <source>剑鱼</source>
        <translation>Swordfish</translation>
    </message>
    <message>
        <source>水母</source>
        <translation>Jellyfish</translation>
    </message>
    <message>
        <source>XY翼</source>
        <translation>XY-Wing</translation>
    </message>
    <message>
        <source>XYZ翼</source>
        <translation>XYZ-Wing</translation>
    </message>
    <message>
        <source>W翼</source>
        <translation>W-Wing</translation>
    </message>
    <message>
        <source>简单染色</source>
        <translation>Simple colouring</translation>
    </message>
    <message>
        <source>需要试探</source>
        <translation>Needs trial</translation>
    </message>
    <message>
        <source>入门</source>
        <translation>Beginner</translation>
    </message>
    <message>
        <source>简单</source>
        <translation>Easy</translation>
    </message>
    <message>
        <source>中等</source>
        <translation>Medium</translation>
    </message>
    <message>
        <source>困难</source>
        <translation>Hard</translation>
    </message>
    <message>
        <source>专家</source>
        <translation>Expert</translation>
    </message>
    <message>
        <source>极难</source>
        <translation>Extreme</translation>
    </message>
    <message>
        <source>第 %1 行</source>
        <translation>row %1</translation>
    </message>
    <message>
        <source>第 %1 列</source>
        <translation>column %1</translation>
    </message>
    <message>
        <source>第 %1 宫</source>
        <translation>box %1</translation>
    </message>
    <message>
        <source>、</source>
        <comment>between the items of a list</comment>
        <translation>, </translation>
    </message>
    <message>
        <source>可以删去 %1 的 %2</source>
        <translation>%2 can be taken out of %1</translation>
    </message>
    <message>
        <source>%1 的 %2</source>
        <translation>%2 from %1</translation>
    </message>
    <message>
        <source>可以删去 %1</source>
        <translation>%1 can be taken out</translation>
    </message>
    <message>
        <source>，</source>
        <comment>between cells</comment>
        <translation>, </translation>
    </message>
    <message>
        <source>%1 只剩 %2 可以填</source>
        <translation>only %2 is left for %1</translation>
    </message>
    <message>
        <source>%1中只有第 %2 列可以填 %3</source>
        <translation>in %1 only column %2 can take %3</translation>
    </message>
    <message>
        <source>%1中只有第 %2 行可以填 %3</source>
        <translation>in %1 only row %2 can take %3</translation>
    </message>
    <message>
        <source>%1中只有 %2 可以填 %3</source>
        <translation>in %1 only %2 can take %3</translation>
    </message>
    <message>
        <source>%1中的 %2 只能在%3里（%4）</source>
        <translation>in %1, %2 can only be in %3 (%4)</translation>
    </message>
    <message>
        <source>%1中 %2 只能填 %3</source>
        <translation>in %1, %2 can only take %3</translation>
    </message>
    <message>
        <source>%1中 %2 只能在 %3 里</source>
        <translation>in %1, %2 can only be in %3</translation>
    </message>
    <message>
        <source>%1中的 %2 都只能在%3里（%4）</source>
        <translation>in %1, %2 can only be in %3 (%4)</translation>
    </message>
    <message>
        <source>枢纽 %1 只能填 %2，%3 之中必有一格是 %4</source>
        <translation>the pivot %1 can only take %2, so one of %3 must be %4</translation>
    </message>
    <message>
        <source>枢纽 %1 只能填 %2，它和 %3 之中必有一格是 %4</source>
        <translation>the pivot %1 can only take %2, so it or one of %3 must be %4</translation>
    </message>
    <message>
        <source>%1 与 %2 都只能填 %3，%4中的 %5 只能在 %6 或 %7，因此 %1 与 %2 之中必有一格是 %8</source>
        <translation>%1 and %2 can only take %3, and the %5 of %4 can only be in %6 or %7, so %1 or %2 must be %8</translation>
    </message>
    <message>
        <source>%1 的强链把 %2 和 %3 染成两色，其中一色为真</source>
        <translation>the strong links of %1 colour %2 and %3 in two colours, one of which is true</translation>
    </message>
    <message>
        <source>%1 的强链中同色的 %2 有两格同在%3，这一色为假</source>
        <translation>two cells of one colour among %2 in the strong links of %1 share %3, so that colour is false</translation>
    </message>
    <message>
        <source>只能靠试探继续</source>
        <translation>only trial goes on from here</translation>
    </message>
    <message>
        <source>%1：%2。</source>
        <comment>a technique: its pattern</comment>
        <translation>%1: %2.</translation>
    </message>
    <message>
        <source>%1：%2，所以%3。</source>
        <comment>a technique: its pattern, so what goes</comment>
        <translation>%1: %2, so %3.</translation>
    </message>
    <message>
        <source>%1中 %2 和 %3 都是 %4。</source>
        <translation>In %1, %2 and %3 are both %4.</translation>
    </message>
    <message>
        <source>%1 没有可以填的数。</source>
        <translation>%1 has no digit left.</translation>
    </message>
    <message>
        <source>%1中没有地方可以填 %2。</source>
        <translation>%1 has no place left for %2.</translation>
    </message>
    <message>
        <source>控制字符 %1</source>
        <translation>the control character %1</translation>
    </message>
    <message>
        <source>无法识别的字符“%1”</source>
        <translation>the unknown character “%1”</translation>
    </message>
    <message>
        <source>无法识别的字符 %1</source>
        <translation>the unknown character %1</translation>
    </message>
    <message>
        <source>无法识别的字符“%1”（%2）</source>
        <translation>the unknown character “%1” (%2)</translation>
    </message>
    <message>
        <source>文件超过 10 MB，没有读取</source>
        <translation>the file is over 10 MB and was not read</translation>
    </message>
    <message>
        <source>文件有 %1 字节，超过 10 MB，没有读取</source>
        <translation>the file has %1 bytes, over 10 MB, and was not read</translation>
    </message>
    <message>
        <source>有 NUL 字节，不是文本文件，没有读取</source>
        <translation>it has a NUL byte: not a text file, not read</translation>
    </message>
    <message>
        <source>字节 %1 不是 UTF-8 文本，没有读取</source>
        <translation>the byte %1 is not UTF-8 text: not read</translation>
    </message>
    <message>
        <source>没有找到数独题</source>
        <translation>no Sudoku puzzle found</translation>
    </message>
    <message>
        <source>有 %1 格，不是 81 格</source>
        <translation>%1 cells, not 81</translation>
    </message>
    <message>
        <source>第 1 格前有%1</source>
        <translation>%1 before cell 1</translation>
    </message>
    <message>
        <source>第 %1 格后有%2</source>
        <translation>%2 after cell %1</translation>
    </message>
    <message>
        <source>有 729 格，是带候选数的写法，但第 %1 格既不是候选数也不是一个数字（数字要写满 9 位）</source>
        <translation>729 cells, written with candidates, but cell %1 is neither candidates nor one digit (a digit takes all 9 places)</translation>
    </message>
    <message>
        <source>这一行有 %1 格，不是 9 格</source>
        <translation>this row has %1 cells, not 9</translation>
    </message>
    <message>
        <source>这道题有 %1 行格子，不是 9 行</source>
        <translation>this puzzle has %1 rows of cells, not 9</translation>
    </message>
    <message>
        <source>%1 和 %2 都是 %3</source>
        <translation>%1 and %2 are both %3</translation>
    </message>
    <message>
        <source>给出的数字违反规则：%1</source>
        <translation>the given digits break the rules: %1</translation>
    </message>
    <message>
        <source>；</source>
        <comment>between clashes</comment>
        <translation>; </translation>
    </message>
    <message>
        <source>，共 %1 处</source>
        <translation>, %1 in all</translation>
    </message>
    <message>
        <source>第 %1 行：%2</source>
        <comment>a line of a file: what is wrong there</comment>
        <translation>line %1: %2</translation>
    </message>
    <message>
        <source>%1 不能填 %2</source>
        <translation>%1 cannot take %2</translation>
    </message>
    <message>
        <source>%1 不能填 %2：%3已经有 %2（%4）</source>
        <translation>%1 cannot take %2: %3 already has %2 (%4)</translation>
    </message>
    <message>
        <source>题目本身无解，无法检查。</source>
        <translation>The puzzle itself has no solution: nothing to check against.</translation>
    </message>
    <message>
        <source>现在的数字已经无解了。</source>
        <translation>The digits as they stand have no solution.</translation>
    </message>
    <message>
        <source>有 %1 处错误。</source>
        <translation>%1 mistakes.</translation>
    </message>
    <message>
        <source>有 %1 处错误，现在的数字已经无解了。</source>
        <translation>%1 mistakes; the digits as they stand have no solution.</translation>
    </message>
    <message>
        <source>没有单独错的数字，但这些数字合在一起已经无解了。</source>
        <translation>No single digit is wrong, but together these digits have no solution.</translation>
    </message>
    <message>
        <source>检查完毕，到目前为止都没有错。</source>
        <translation>Checked: no mistakes so far.</translation>
    </message>
    <message>
        <source>检查完毕，现在的数字还有解，去掉的候选数也都没有错。</source>
        <translation>Checked: the digits still have a solution, and the candidates taken out are all right.</translation>
    </message>
    <message>
        <source>摩天楼</source>
        <translation>Skyscraper</translation>
    </message>
    <message>
        <source>双线风筝</source>
        <translation>2-string kite</translation>
    </message>
    <message>
        <source>多宝鱼</source>
        <translation>Turbot fish</translation>
    </message>
    <message>
        <source>X 链</source>
        <translation>X-Chain</translation>
    </message>
    <message>
        <source>XY 链</source>
        <translation>XY-Chain</translation>
    </message>
    <message>
        <source>%1.%2</source>
        <comment>a score: whole part, tenths</comment>
        <translation>%1.%2</translation>
    </message>
    <message>
        <source>无解：逻辑看不出矛盾在哪里，但搜索证明没有解</source>
        <translation>No solution: logic cannot see where the contradiction is, but the search proves there is none</translation>
    </message>
    <message>
        <source>有多个解，共 %1 个</source>
        <translation>Several solutions: %1 in all</translation>
    </message>
    <message>
        <source>有多个解，超过 %1 个</source>
        <translation>Several solutions: more than %1</translation>
    </message>
    <message>
        <source>%1中的 %2 只能在 %3 或 %4，%5中的 %2 只能在 %6 或 %7，%4 与 %6 不能都是 %2，因此 %3 与 %7 之中必有一格是 %2</source>
        <translation>the %2 of %1 can only be in %3 or %4, the %2 of %5 only in %6 or %7, and %4 and %6 cannot both be %2, so %3 or %7 must be %2</translation>
    </message>
    <message>
        <source>%1 的强链（%2）与弱链交替连成 %3，因此两端 %4 与 %5 之中必有一格是 %1</source>
        <translation>strong links of %1 (%2) alternate with weak links through %3, so one of the ends %4 and %5 must be %1</translation>
    </message>
    <message>
        <source>双值格 %1 一格连一格，若 %2 不是 %3，沿链推下去 %4 就是 %3，因此两端之中必有一格是 %3</source>
        <translation>the bivalue cells %1 link one to the next: if %2 is not %3, the chain makes %4 %3, so one of its two ends must be %3</translation>
    </message>
    <message>
        <source>交替推理链</source>
        <translation>Alternating inference chain</translation>
    </message>
    <message>
        <source>成组交替链</source>
        <translation>Grouped inference chain</translation>
    </message>
    <message>
        <source>强链（=）与弱链（−）交替连成闭环 %1，环上每条链的两端恰有一个为真</source>
        <translation>strong links (=) alternate with weak links (−) in the closed loop %1, so exactly one end of each of its links is true</translation>
    </message>
    <message>
        <source>强链（=）与弱链（−）交替连成 %1，两端 %2 与 %3 至少有一个为真</source>
        <translation>strong links (=) alternate with weak links (−) in %1, so at least one of the ends %2 and %3 is true</translation>
    </message>
    <message>
        <source>%1 的 %2</source>
        <comment>a chain&apos;s node: its cells, its digit</comment>
        <translation>(%2)%1</translation>
    </message>
    <message>
        <source>强制链</source>
        <translation>Forcing Chain</translation>
    </message>
    <message>
        <source>强制网</source>
        <translation>Forcing Net</translation>
    </message>
    <message>
        <source>嵌套强制网</source>
        <translation>Nested Forcing Net</translation>
    </message>
    <message>
        <source>若 %1 是 %2</source>
        <translation>if %1 is %2</translation>
    </message>
    <message>
        <source>%1 是 %2</source>
        <translation>%1 is %2</translation>
    </message>
    <message>
        <source>…</source>
        <translation>…</translation>
    </message>
    <message>
        <source>%1，则 %2</source>
        <comment>an assumption, then what it places</comment>
        <translation>%1, then %2</translation>
    </message>
    <message>
        <source>%1中就没有地方可以填 %2 了</source>
        <translation>%1 has no place left for %2</translation>
    </message>
    <message>
        <source>%1 就没有可以填的数了</source>
        <translation>%1 has no digit left</translation>
    </message>
    <message>
        <source>%1，%2</source>
        <comment>an assumption&apos;s branch, then how the grid breaks</comment>
        <translation>%1, and %2</translation>
    </message>
    <message>
        <source>%1 都是 %2</source>
        <translation>%1 is %2 either way</translation>
    </message>
    <message>
        <source>%1 都不能是 %2</source>
        <translation>%1 cannot be %2 either way</translation>
    </message>
    <message>
        <source>%1 只能填 %2</source>
        <translation>%1 can only take %2</translation>
    </message>
    <message>
        <source>%1中的 %2 只能在 %3</source>
        <translation>%2 in %1 can only go in %3</translation>
    </message>
    <message>
        <source>%1：%2；无论哪种情况，%3</source>
        <comment>where the branches start: the branches; what they share</comment>
        <translation>%1: %2; whichever holds, %3</translation>
    </message>
    <message>
        <source>；</source>
        <comment>between the branches of a net</comment>
        <translation>; </translation>
    </message>
    <message>
        <source>%1：%2，所以 %3 填 %4。</source>
        <comment>a net: its branches, so what goes where</comment>
        <translation>%1: %2, so %3 takes %4.</translation>
    </message>
    <message>
        <source>唯一矩形</source>
        <translation>Unique rectangle</translation>
    </message>
    <message>
        <source>全双值格+1</source>
        <translation>BUG+1</translation>
    </message>
    <message>
        <source>已经数过，这道题只有一个解；%1 四格若都只能是 %2 和 %3，就会有两个解</source>
        <translation>counting shows this puzzle has one solution, and were %1 all left with just %2 and %3 it would have two</translation>
    </message>
    <message>
        <source>%1，因此 %2 与 %3 之中必有一格是 %4</source>
        <translation>%1, so %2 or %3 must be %4</translation>
    </message>
    <message>
        <source>%1；%2中的 %3 只能在 %4 或 %5，其中一格是 %3，另一格就不能是 %6</source>
        <translation>%1; the %3 of %2 can only be in %4 or %5, and whichever of them is not %3 cannot be %6</translation>
    </message>
    <message>
        <source>已经数过，这道题只有一个解；除 %1 以外每个空格都只剩两个候选数，%1 若不是 %2，就会有两个解，所以 %1 是 %2</source>
        <translation>counting shows this puzzle has one solution, and every empty cell but %1 has two candidates left: were %1 not %2 it would have two solutions, so %1 is %2</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <comment>a score, then its level</comment>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>近锁定集 XZ</source>
        <translation>ALS-XZ</translation>
    </message>
    <message>
        <source>%1 只能填 %2，%3 只能填 %4；两组不能同时有 %5，也不能同时有 %6，因此 %5 和 %6 各在其中一组，两组都填满各自其余的数</source>
        <translation>%1 can only take %2 and %3 can only take %4; the two sets cannot both hold %5, nor both hold %6, so each of %5 and %6 is in exactly one of them, and each set holds all of its other digits</translation>
    </message>
    <message>
        <source>%1 只能填 %2，%3 只能填 %4；两组不能同时有 %5，因此其中一组必有 %6</source>
        <translation>%1 can only take %2 and %3 can only take %4; the two sets cannot both hold %5, so one of them must hold %6</translation>
    </message>
</context>
<context>
    <name>StepList</name>
    <message>
        <source>解题步骤</source>
        <translation>Solving Steps</translation>
    </message>
    <message>
        <source>步</source>
        <translation>Step</translation>
    </message>
    <message>
        <source>技巧</source>
        <translation>Technique</translation>
    </message>
    <message>
        <source>说明</source>
        <translation>Explanation</translation>
    </message>
    <message>
        <source>重新推理(&amp;R)</source>
        <translation>&amp;Reason again</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>正在核对去掉的候选数…</source>
        <translation>Checking the candidates taken out…</translation>
    </message>
    <message>
        <source>已停止。</source>
        <translation>Stopped.</translation>
    </message>
    <message>
        <source>已停止：找到 %1 步。按“重新推理”从头再来。</source>
        <translation>Stopped: %1 steps found. Press “Reason again” to start over.</translation>
    </message>
    <message>
        <source>正在推理：已找到 %1 步…（Esc 停止）</source>
        <translation>Reasoning: %1 steps found so far… (Esc stops)</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>数独已经填完了。</source>
        <translation>The Sudoku is already filled in.</translation>
    </message>
    <message>
        <source>逻辑解完了整个数独。</source>
        <translation>Logic solved the whole Sudoku.</translation>
    </message>
    <message>
        <source>无解</source>
        <translation>No solution</translation>
    </message>
    <message>
        <source>找不到逻辑步骤了，可以用“解算”试探。</source>
        <translation>No logical step left; “Solve” can go on by trial.</translation>
    </message>
    <message>
        <source>%1。逻辑找不到下一步。</source>
        <translation>%1. Logic finds no next step.</translation>
    </message>
    <message>
        <source>共 %1 步。选一行，在格子上看这一步。</source>
        <translation>%1 steps in all. Choose a line to see its step on the grid.</translation>
    </message>
    <message>
        <source>多个解</source>
        <translation>Several solutions</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>数独完成了，所有数字都符合规则。</source>
        <translation>The Sudoku is complete, and every digit keeps the rules.</translation>
    </message>
    <message>
        <source>第 %1 行第 %2 列</source>
        <translation>Row %1, column %2</translation>
    </message>
    <message>
        <source>填充</source>
        <translation>Fill</translation>
    </message>
    <message>
        <source>数独解算器</source>
        <translation>Sudoku Solver</translation>
    </message>
    <message>
        <source>正在解算，请先结束解算（Esc）</source>
        <translation>Solving: end the search first (Esc)</translation>
    </message>
    <message>
        <source>这是题目给出的数字，不能修改</source>
        <translation>This digit is given by the puzzle and cannot be changed</translation>
    </message>
    <message>
        <source>清空</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>解算：搜索出整个数独的解，填成蓝色（F5）</source>
        <translation>Solve: search for the solution and fill it in blue (F5)</translation>
    </message>
    <message>
        <source>结束解算：去掉解算填的蓝色数字（Esc、F5）</source>
        <translation>End Solving: take out the blue digits the search filled in (Esc, F5)</translation>
    </message>
    <message>
        <source>下一个解：接着搜索，找下一个解（F8）</source>
        <translation>Next Solution: search on for the next solution (F8)</translation>
    </message>
    <message>
        <source>填充：把只剩一个候选数的格子填上（F6）</source>
        <translation>Fill: fill in every cell that has a single candidate left (F6)</translation>
    </message>
</context>
</TS>
