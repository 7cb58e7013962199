<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>menu</name>
    <message>
        <source>File</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Window</source>
        <translation>&amp;Window</translation>
    </message>
    <message>
        <source>Veltrix-7A</source>
        <translation>&amp;Veltrix-7A</translation>
    </message>
    <message>
        <source>About</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>About Veltrix</source>
        <translation>&amp;About Veltrix</translation>
    </message>
    <message>
        <source>Open Settings...</source>
        <translation>&amp;Open Settings...</translation>
    </message>
    <message>
        <source>Save Settings...</source>
        <translation>&amp;Save Settings...</translation>
    </message>
    <message>
        <source>Compare...</source>
        <translation>&amp;Compare...</translation>
    </message>
    <message>
        <source>Revert to Device</source>
        <translation>&amp;Revert to Device</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>&amp;Language</translation>
    </message>
    <message>
        <source>System</source>
        <translation>&amp;System</translation>
    </message>
    <message>
        <source>Documents...</source>
        <translation>&amp;Documents...</translation>
    </message>
    <message>
        <source>Production Line...</source>
        <translation>&amp;Production Line...</translation>
    </message>
</context>
<context>
    <name>window</name>
    <message>
        <source>Veltrix 配置工具</source>
        <translation>Veltrix Config</translation>
    </message>
    <message>
        <source>RS232 参数</source>
        <translation>RS232 Port</translation>
    </message>
    <message>
        <source>读取参数</source>
        <translation>Read Device</translation>
    </message>
    <message>
        <source>写入参数</source>
        <translation>Write Device</translation>
    </message>
    <message>
        <source>设备参数</source>
        <translation>Device Settings</translation>
    </message>
    <message>
        <source>Veltrix-7A</source>
        <translation>Veltrix-7A</translation>
    </message>
    <message>
        <source>基本信息</source>
        <translation>Device Info</translation>
    </message>
    <message>
        <source>转换参数</source>
        <translation>Conversion</translation>
    </message>
    <message>
        <source>串口参数</source>
        <translation>Serial Port</translation>
    </message>
    <message>
        <source>CAN参数</source>
        <translation>CAN</translation>
    </message>
    <message>
        <source>滤波参数</source>
        <translation>Filters</translation>
    </message>
    <message>
        <source>Product Description</source>
        <translation>Product Description</translation>
    </message>
    <message>
        <source>The device reported %1 filters, but its parameters have room for %2: only the first %2 were loaded.</source>
        <translation>The device reported %1 filters, but its parameters have room for %2: only the first %2 were loaded.</translation>
    </message>
    <message>
        <source>File: %1</source>
        <translation>File: %1</translation>
    </message>
    <message>
        <source>Setting: %1</source>
        <translation>Setting: %1</translation>
    </message>
    <message>
        <source>Reason: %1</source>
        <translation>Reason: %1</translation>
    </message>
    <message>
        <source>COM%1 (%2) as last read, against the window:</source>
        <translation>COM%1 (%2) as last read, against the window:</translation>
    </message>
    <message>
        <source>%1 against the window:</source>
        <translation>%1 against the window:</translation>
    </message>
    <message>
        <source>The manual: man veltrix-config
Settings files: %1</source>
        <translation>The manual: man veltrix-config
Settings files: %1</translation>
    </message>
    <message>
        <source>About</source>
        <translation>About</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>VeltrixConifg V1.0  for the following product:</source>
        <translation>VeltrixConfig V1.0 for the following product:</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Waring</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>No RS232 port find !</source>
        <translation>No RS232 port found!</translation>
    </message>
    <message>
        <source>打开串口</source>
        <translation>Open Port</translation>
    </message>
    <message>
        <source>关闭串口</source>
        <translation>Close Port</translation>
    </message>
    <message>
        <source>Open RS232 port fail!</source>
        <translation>Opening the RS232 port failed!</translation>
    </message>
    <message>
        <source>Rescan RS232 port</source>
        <translation>Rescan RS232 ports</translation>
    </message>
    <message>
        <source>RS232 port lost!</source>
        <translation>RS232 port lost!</translation>
    </message>
    <message>
        <source>Read device parameter succeed!</source>
        <translation>Device parameters read.</translation>
    </message>
    <message>
        <source>Read device parameter Fail!</source>
        <translation>Reading device parameters failed!</translation>
    </message>
    <message>
        <source>Read device parameter fail!</source>
        <translation>Reading device parameters failed!</translation>
    </message>
    <message>
        <source>Write device parameter Succeed!</source>
        <translation>Device parameters written.</translation>
    </message>
    <message>
        <source>Write device parameter fail!</source>
        <translation>Writing device parameters failed!</translation>
    </message>
    <message>
        <source>All the filter has been used!</source>
        <translation>All 16 filters are in use!</translation>
    </message>
    <message>
        <source>Start ID must be smaller than End ID!</source>
        <translation>Start ID must not be greater than End ID!</translation>
    </message>
    <message>
        <source>Opened %1</source>
        <translation>Opened %1</translation>
    </message>
    <message>
        <source>Saved %1</source>
        <translation>Saved %1</translation>
    </message>
    <message>
        <source>Documents</source>
        <translation>Documents</translation>
    </message>
    <message>
        <source>Open Settings</source>
        <translation>Open Settings</translation>
    </message>
    <message>
        <source>Save Settings</source>
        <translation>Save Settings</translation>
    </message>
    <message>
        <source>Compare with Settings File</source>
        <translation>Compare with Settings File</translation>
    </message>
    <message>
        <source>Settings files (*.json);;All files (*)</source>
        <translation>Settings files (*.json);;All files (*)</translation>
    </message>
    <message>
        <source>Open settings file fail!</source>
        <translation>Opening the settings file failed!</translation>
    </message>
    <message>
        <source>Save settings file fail!</source>
        <translation>Saving the settings file failed!</translation>
    </message>
    <message>
        <source>Save backup fail! Device parameter not written.</source>
        <translation>Saving the backup failed! Device parameters not written.</translation>
    </message>
    <message>
        <source>no place for backups: set LOCALAPPDATA</source>
        <translation>no place for backups: set LOCALAPPDATA</translation>
    </message>
    <message>
        <source>no place for backups: set HOME or XDG_STATE_HOME</source>
        <translation>no place for backups: set HOME or XDG_STATE_HOME</translation>
    </message>
    <message>
        <source>Compare</source>
        <translation>Compare</translation>
    </message>
    <message>
        <source>Setting</source>
        <translation>Setting</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Device</translation>
    </message>
    <message>
        <source>File</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Window</source>
        <translation>Window</translation>
    </message>
    <message>
        <source>Compare with File...</source>
        <translation>Compare with File...</translation>
    </message>
    <message>
        <source>No differences.</source>
        <translation>No differences.</translation>
    </message>
    <message>
        <source>Nothing read from a device yet: compare with a settings file.</source>
        <translation>Nothing read from a device yet: compare with a settings file.</translation>
    </message>
    <message>
        <source>Vendor ID</source>
        <translation>Vendor ID</translation>
    </message>
    <message>
        <source>Product Type</source>
        <translation>Product Type</translation>
    </message>
    <message>
        <source>%1 Series</source>
        <translation>%1 Series</translation>
    </message>
    <message>
        <source>Product Code</source>
        <translation>Product Code</translation>
    </message>
    <message>
        <source>Hardware Version</source>
        <translation>Hardware Version</translation>
    </message>
    <message>
        <source>Firmware Version</source>
        <translation>Firmware Version</translation>
    </message>
    <message>
        <source>Serial Number</source>
        <translation>Serial Number</translation>
    </message>
    <message>
        <source>Property</source>
        <translation>Property</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>ISO</source>
        <translation>ISO</translation>
    </message>
    <message>
        <source>CAN标准：    </source>
        <translation>CAN standard:</translation>
    </message>
    <message>
        <source>CAN</source>
        <translation>CAN</translation>
    </message>
    <message>
        <source>CANFD</source>
        <translation>CANFD</translation>
    </message>
    <message>
        <source>协议：   </source>
        <translation>Protocol:</translation>
    </message>
    <message>
        <source>标准帧</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>扩展帧</source>
        <translation>Extended</translation>
    </message>
    <message>
        <source>帧类型：  </source>
        <translation>Frame type:</translation>
    </message>
    <message>
        <source>否</source>
        <translation>No</translation>
    </message>
    <message>
        <source>是</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>CAN加速：    </source>
        <translation>Bit rate switch:</translation>
    </message>
    <message>
        <source>CAN ID(Hex)：    </source>
        <translation>CAN ID (hex):</translation>
    </message>
    <message>
        <source>标准波特率</source>
        <translation>Standard Baudrate</translation>
    </message>
    <message>
        <source>1Mbps</source>
        <translation>1Mbps</translation>
    </message>
    <message>
        <source>预留1</source>
        <translation>Reserved 1</translation>
    </message>
    <message>
        <source>预留2</source>
        <translation>Reserved 2</translation>
    </message>
    <message>
        <source>500Kbps</source>
        <translation>500Kbps</translation>
    </message>
    <message>
        <source>预留3</source>
        <translation>Reserved 3</translation>
    </message>
    <message>
        <source>250Kbps</source>
        <translation>250Kbps</translation>
    </message>
    <message>
        <source>预留4</source>
        <translation>Reserved 4</translation>
    </message>
    <message>
        <source>125Kbps</source>
        <translation>125Kbps</translation>
    </message>
    <message>
        <source>100Kbps</source>
        <translation>100Kbps</translation>
    </message>
    <message>
        <source>预留5</source>
        <translation>Reserved 5</translation>
    </message>
    <message>
        <source>50Kbps</source>
        <translation>50Kbps</translation>
    </message>
    <message>
        <source>40Kbps</source>
        <translation>40Kbps</translation>
    </message>
    <message>
        <source>20Kbps</source>
        <translation>20Kbps</translation>
    </message>
    <message>
        <source>10Kbps</source>
        <translation>10Kbps</translation>
    </message>
    <message>
        <source>5Kbps</source>
        <translation>5Kbps</translation>
    </message>
    <message>
        <source>仲裁域波特率: 0x     </source>
        <translation>Arbitration baudrate: 0x</translation>
    </message>
    <message>
        <source>5Mbps</source>
        <translation>5Mbps</translation>
    </message>
    <message>
        <source>4Mbps</source>
        <translation>4Mbps</translation>
    </message>
    <message>
        <source>2Mbps</source>
        <translation>2Mbps</translation>
    </message>
    <message>
        <source>500kbps</source>
        <translation>500Kbps</translation>
    </message>
    <message>
        <source>预留6</source>
        <translation>Reserved 6</translation>
    </message>
    <message>
        <source>预留7</source>
        <translation>Reserved 7</translation>
    </message>
    <message>
        <source>数据域波特率: 0x     </source>
        <translation>Data baudrate: 0x</translation>
    </message>
    <message>
        <source>自定义波特率</source>
        <translation>Custom Baudrate</translation>
    </message>
    <message>
        <source>使用自定义波特率 </source>
        <translation>Use custom baudrate</translation>
    </message>
    <message>
        <source>数据域波特率: 0x   </source>
        <translation>Data baudrate: 0x</translation>
    </message>
    <message>
        <source>模式和方向</source>
        <translation>Mode and Direction</translation>
    </message>
    <message>
        <source>透明转换</source>
        <translation>Transparent</translation>
    </message>
    <message>
        <source>透明带标识转换</source>
        <translation>Transparent with ID</translation>
    </message>
    <message>
        <source>格式转换</source>
        <translation>Formatted</translation>
    </message>
    <message>
        <source>转换模式:     </source>
        <translation>Conversion mode:</translation>
    </message>
    <message>
        <source>双向转换</source>
        <translation>Both ways</translation>
    </message>
    <message>
        <source>仅串口转CAN</source>
        <translation>Serial to CAN only</translation>
    </message>
    <message>
        <source>仅CAN转串口</source>
        <translation>CAN to serial only</translation>
    </message>
    <message>
        <source>转换方向:     </source>
        <translation>Direction:</translation>
    </message>
    <message>
        <source>CAN标识在串行帧中的位置</source>
        <translation>CAN ID in Serial Frames</translation>
    </message>
    <message>
        <source>起始偏移:     </source>
        <translation>Offset:</translation>
    </message>
    <message>
        <source>长度:     </source>
        <translation>Length:</translation>
    </message>
    <message>
        <source>帧与帧之间的时间间隔</source>
        <translation>Interval Between Frames</translation>
    </message>
    <message>
        <source>串行帧（ms）：           </source>
        <translation>Serial frames (ms):</translation>
    </message>
    <message>
        <source>CAN帧（ms）：  </source>
        <translation>CAN frames (ms):</translation>
    </message>
    <message>
        <source>允许CAN帧信息转发到串行帧中        </source>
        <translation>Forward CAN frame info into serial frames</translation>
    </message>
    <message>
        <source>允许CAN帧ID转发到串行帧中        </source>
        <translation>Forward CAN frame ID into serial frames</translation>
    </message>
    <message>
        <source>CAN0</source>
        <translation>CAN0</translation>
    </message>
    <message>
        <source>CAN1</source>
        <translation>CAN1</translation>
    </message>
    <message>
        <source>CAN2</source>
        <translation>CAN2</translation>
    </message>
    <message>
        <source>CAN3</source>
        <translation>CAN3</translation>
    </message>
    <message>
        <source>Standard Frame</source>
        <translation>Standard Frame</translation>
    </message>
    <message>
        <source>Extend   Frame</source>
        <translation>Extended Frame</translation>
    </message>
    <message>
        <source>Filter Frame ID List</source>
        <translation>Filter Frame ID List</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Frame Type</source>
        <translation>Frame Type</translation>
    </message>
    <message>
        <source>Start ID</source>
        <translation>Start ID</translation>
    </message>
    <message>
        <source>End ID</source>
        <translation>End ID</translation>
    </message>
    <message>
        <source>Frame Type:</source>
        <translation>Frame Type:</translation>
    </message>
    <message>
        <source>Start ID: 0x     </source>
        <translation>Start ID: 0x</translation>
    </message>
    <message>
        <source>End ID: 0x     </source>
        <translation>End ID: 0x</translation>
    </message>
    <message>
        <source>Filter Enable</source>
        <translation>Filter Enable</translation>
    </message>
    <message>
        <source>Port:     </source>
        <translation>Port:</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>波特率：  </source>
        <translation>Baudrate:</translation>
    </message>
    <message>
        <source>数据位：  </source>
        <translation>Data bits:</translation>
    </message>
    <message>
        <source>RS232</source>
        <translation>RS232</translation>
    </message>
    <message>
        <source>RS485</source>
        <translation>RS485</translation>
    </message>
    <message>
        <source>RS422</source>
        <translation>RS422</translation>
    </message>
    <message>
        <source>模式转换：  </source>
        <translation>Mode:</translation>
    </message>
    <message>
        <source>停止位 ：  </source>
        <translation>Stop bits:</translation>
    </message>
    <message>
        <source>无校验</source>
        <translation>None</translation>
    </message>
    <message>
        <source>奇校验</source>
        <translation>Odd</translation>
    </message>
    <message>
        <source>偶校验</source>
        <translation>Even</translation>
    </message>
    <message>
        <source>校验位 ：  </source>
        <translation>Parity:</translation>
    </message>
    <message>
        <source>Entry: </source>
        <translation>Entry: </translation>
    </message>
    <message>
        <source>Device: </source>
        <translation>Device: </translation>
    </message>
    <message>
        <source>By id: </source>
        <translation>By id: </translation>
    </message>
    <message>
        <source>By path: </source>
        <translation>By path: </translation>
    </message>
    <message>
        <source>USB adapter: </source>
        <translation>USB adapter: </translation>
    </message>
    <message>
        <source>idle</source>
        <translation>idle</translation>
    </message>
    <message>
        <source>unplug to arm</source>
        <translation>unplug to arm</translation>
    </message>
    <message>
        <source>settling</source>
        <translation>settling</translation>
    </message>
    <message>
        <source>opening</source>
        <translation>opening</translation>
    </message>
    <message>
        <source>reading</source>
        <translation>reading</translation>
    </message>
    <message>
        <source>backing up</source>
        <translation>backing up</translation>
    </message>
    <message>
        <source>writing</source>
        <translation>writing</translation>
    </message>
    <message>
        <source>waiting</source>
        <translation>waiting</translation>
    </message>
    <message>
        <source>verifying</source>
        <translation>verifying</translation>
    </message>
    <message>
        <source>retrying</source>
        <translation>retrying</translation>
    </message>
    <message>
        <source>PASS</source>
        <translation>PASS</translation>
    </message>
    <message>
        <source>FAIL</source>
        <translation>FAIL</translation>
    </message>
    <message>
        <source>port did not open</source>
        <translation>port did not open</translation>
    </message>
    <message>
        <source>no answer</source>
        <translation>no answer</translation>
    </message>
    <message>
        <source>bad reply</source>
        <translation>bad reply</translation>
    </message>
    <message>
        <source>backup not saved: not written</source>
        <translation>backup not saved: not written</translation>
    </message>
    <message>
        <source>write refused by the port: not written</source>
        <translation>write refused by the port: not written</translation>
    </message>
    <message>
        <source>written, read-back failed</source>
        <translation>written, read-back failed</translation>
    </message>
    <message>
        <source>written, read-back differs</source>
        <translation>written, read-back differs</translation>
    </message>
    <message>
        <source>removed before its write: not written</source>
        <translation>removed before its write: not written</translation>
    </message>
    <message>
        <source>removed during write</source>
        <translation>removed during write</translation>
    </message>
    <message>
        <source>COM%1 is watched by another station (pid %2): stop that station first.</source>
        <translation>COM%1 is watched by another station (pid %2): stop that station first.</translation>
    </message>
    <message>
        <source>COM%1 is watched by another station: stop that station first.</source>
        <translation>COM%1 is watched by another station: stop that station first.</translation>
    </message>
    <message>
        <source>Production Line</source>
        <translation>Production Line</translation>
    </message>
    <message>
        <source>Settings file: none chosen</source>
        <translation>Settings file: none chosen</translation>
    </message>
    <message>
        <source>Choose File...</source>
        <translation>Choose File...</translation>
    </message>
    <message>
        <source>Slots</source>
        <translation>Slots</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Choose a settings file and the slots, then Start.</source>
        <translation>Choose a settings file and the slots, then Start.</translation>
    </message>
    <message>
        <source>Settings for the Line</source>
        <translation>Settings for the Line</translation>
    </message>
    <message>
        <source>Settings file: %1</source>
        <translation>Settings file: %1</translation>
    </message>
    <message>
        <source>No slot to watch.</source>
        <translation>No slot to watch.</translation>
    </message>
    <message>
        <source>The slots cannot be locked in %1: %2</source>
        <translation>The slots cannot be locked in %1: %2</translation>
    </message>
    <message>
        <source>%1: the record was not written to the log: %2</source>
        <translation>%1: the record was not written to the log: %2</translation>
    </message>
    <message>
        <source>Log: %1</source>
        <translation>Log: %1</translation>
    </message>
    <message>
        <source>COM%1 is open in the main window: left out of the line.</source>
        <translation>COM%1 is open in the main window: left out of the line.</translation>
    </message>
    <message>
        <source>Running: plug units in, each is written once and recorded.</source>
        <translation>Running: plug units in, each is written once and recorded.</translation>
    </message>
    <message>
        <source>Stopping: the units under way finish their verification and records.</source>
        <translation>Stopping: the units under way finish their verification and records.</translation>
    </message>
    <message>
        <source>Passed: %1    Failed: %2    Units per hour: %3</source>
        <translation>Passed: %1    Failed: %2    Units per hour: %3</translation>
    </message>
    <message>
        <source>Stopped: passed %1, failed %2.</source>
        <translation>Stopped: passed %1, failed %2.</translation>
    </message>
    <message>
        <source>COM%1 is a slot of the production line: stop the line to open it here.</source>
        <translation>COM%1 is a slot of the production line: stop the line to open it here.</translation>
    </message>
</context>
</TS>
