<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>App_Coordinator</name>
    <message>
        <source>設定を保存できませんでした。
%1
%2
次に設定を変えたときか終了のときに、もう一度保存します。</source>
        <translation>The settings could not be saved.
%1
%2
They will be saved again at the next change, or at End.</translation>
    </message>
    <message>
        <source>Tessellon</source>
        <translation>Tessellon</translation>
    </message>
</context>
<context>
    <name>Frm_Com</name>
    <message>
        <source>Upper left</source>
        <translation>Upper left</translation>
    </message>
    <message>
        <source>Lower left</source>
        <translation>Lower left</translation>
    </message>
    <message>
        <source>Upper right</source>
        <translation>Upper right</translation>
    </message>
    <message>
        <source>Lower right</source>
        <translation>Lower right</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>End</source>
        <translation>End</translation>
    </message>
</context>
<context>
    <name>Frm_Opt</name>
    <message>
        <source>Option (Tessellon)</source>
        <translation>Option (Tessellon)</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
</context>
<context>
    <name>Frm_Ver</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>Opt_Row</name>
    <message>
        <source>ﾒｯｾｰｼﾞﾎﾞｯｸｽを表示</source>
        <translation>Show a message box</translation>
    </message>
    <message>
        <source>Timer(%1)をｵﾝ</source>
        <translation>Switch Timer(%1) on</translation>
    </message>
    <message>
        <source>Time signalをｵﾝ</source>
        <translation>Switch the time signal on</translation>
    </message>
    <message>
        <source>Timer(%1)をｵﾌ</source>
        <translation>Switch Timer(%1) off</translation>
    </message>
    <message>
        <source>Time signalをｵﾌ</source>
        <translation>Switch the time signal off</translation>
    </message>
    <message>
        <source>Timer(%1)をｵﾝ</source>
        <comment>accessible name</comment>
        <translation>Timer (%1): On</translation>
    </message>
    <message>
        <source>Time signalをｵﾝ</source>
        <comment>accessible name</comment>
        <translation>Time signal: On</translation>
    </message>
    <message>
        <source>Timer(%1)をｵﾌ</source>
        <comment>accessible name</comment>
        <translation>Timer (%1): Off</translation>
    </message>
    <message>
        <source>Time signalをｵﾌ</source>
        <comment>accessible name</comment>
        <translation>Time signal: Off</translation>
    </message>
    <message>
        <source>Timer(%1): ﾒｯｾｰｼﾞﾎﾞｯｸｽを表示</source>
        <translation>Timer (%1): Message box</translation>
    </message>
    <message>
        <source>Time signal: ﾒｯｾｰｼﾞﾎﾞｯｸｽを表示</source>
        <translation>Time signal: Message box</translation>
    </message>
    <message>
        <source>Timer(%1)の設定を初期化</source>
        <translation>Reset the settings of Timer(%1)</translation>
    </message>
    <message>
        <source>Time signalの設定を初期化</source>
        <translation>Reset the settings of the time signal</translation>
    </message>
    <message>
        <source>Timer(%1)の設定を初期化</source>
        <comment>accessible name</comment>
        <translation>Timer (%1): Reset</translation>
    </message>
    <message>
        <source>Time signalの設定を初期化</source>
        <comment>accessible name</comment>
        <translation>Time signal: Reset</translation>
    </message>
    <message>
        <source>左ｸﾘｯｸで､+1。右ｸﾘｯｸで､+5</source>
        <translation>Left click adds 1, right click adds 5</translation>
    </message>
    <message>
        <source>Timer(%1) Hour</source>
        <translation>Timer (%1) hour</translation>
    </message>
    <message>
        <source>Timer(%1) Minute</source>
        <translation>Timer (%1) minute</translation>
    </message>
    <message>
        <source>左ｸﾘｯｸで､ﾌｧｲﾙ名をｸﾘｱ</source>
        <translation>Left click clears the file name</translation>
    </message>
    <message>
        <source>Timer(%1) File</source>
        <translation>Timer (%1) file</translation>
    </message>
    <message>
        <source>Time signal File</source>
        <translation>Time signal file</translation>
    </message>
    <message>
        <source>Timer(%1)のﾌｧｲﾙ名を入力</source>
        <translation>Enter the file name of Timer(%1)</translation>
    </message>
    <message>
        <source>Time signalのﾌｧｲﾙ名を入力</source>
        <translation>Enter the file name of the time signal</translation>
    </message>
    <message>
        <source>Timer(%1)のﾌｧｲﾙ名を入力</source>
        <comment>accessible name</comment>
        <translation>Timer (%1): Browse</translation>
    </message>
    <message>
        <source>Time signalのﾌｧｲﾙ名を入力</source>
        <comment>accessible name</comment>
        <translation>Time signal: Browse</translation>
    </message>
    <message>
        <source>Timer(%1)のﾃｽﾄ</source>
        <translation>Test Timer(%1)</translation>
    </message>
    <message>
        <source>Time signalのﾃｽﾄ</source>
        <translation>Test the time signal</translation>
    </message>
    <message>
        <source>Timer(%1)のﾃｽﾄ</source>
        <comment>accessible name</comment>
        <translation>Timer (%1): Test</translation>
    </message>
    <message>
        <source>Time signalのﾃｽﾄ</source>
        <comment>accessible name</comment>
        <translation>Time signal: Test</translation>
    </message>
    <message>
        <source>Wave File</source>
        <translation>Wave File</translation>
    </message>
    <message>
        <source>Wave File(*.WAV)</source>
        <translation>Wave File(*.WAV)</translation>
    </message>
    <message>
        <source>Timer(%1)</source>
        <translation>Timer(%1)</translation>
    </message>
    <message>
        <source>Time signal</source>
        <translation>Time signal</translation>
    </message>
    <message>
        <source>Tessellon</source>
        <translation>Tessellon</translation>
    </message>
</context>
<context>
    <name>announcements</name>
    <message>
        <source>Tessellon</source>
        <translation>Tessellon</translation>
    </message>
    <message>
        <source>Timer signal: %1時00分</source>
        <translation>Timer signal: %1:00</translation>
    </message>
    <message>
        <source>Timer(%1): %2時%3分</source>
        <translation>Timer(%1): %2:%3</translation>
    </message>
</context>
<context>
    <name>commit</name>
    <message>
        <source>Timer(%1):Hourに入力された数字が間違っています。タイマー機能が働きません。</source>
        <translation>Timer(%1): The number entered in Hour is wrong. The timer will not work.</translation>
    </message>
    <message>
        <source>Timer(%1):Hourに入力された数字が間違っています。</source>
        <translation>Timer(%1): The number entered in Hour is wrong.</translation>
    </message>
    <message>
        <source>Timer(%1):Minuteに入力された数字が間違っています。タイマー機能が働きません。</source>
        <translation>Timer(%1): The number entered in Minute is wrong. The timer will not work.</translation>
    </message>
    <message>
        <source>Timer(%1):Minuteに入力された数字が間違っています。</source>
        <translation>Timer(%1): The number entered in Minute is wrong.</translation>
    </message>
    <message>
        <source>Tessellon</source>
        <translation>Tessellon</translation>
    </message>
</context>
</TS>
