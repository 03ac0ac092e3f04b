// The system services as a script author uses them. Every check adds one line to &lines:
// "ok NAME", or "FAIL NAME: got ... want ..."; the lines are written to the file named by the
// engine's second command-line argument, then the engine closes.

event.initialize
&count = 0
&outfile = app.getparam(2)
event.end

function.check(&name, &got, &want)
if(&got == &want)
    &lines[&count] = "ok "&name
if.else
    &lines[&count] = "FAIL "&name": got ["&got"] want ["&want"]"
if.end
var.inc(count)
function.end

event.load
time_checks()
system_checks()
reg_checks()
disk_checks()
app_checks()
path_checks()
disk.file.save.array(&outfile, lines, "|")
app.close()
event.end

function.time_checks()
check(time_datetonumber, time.datetonumber(2000, 1, 1), 36526)
check(time_numbertoyear, time.numbertoyear(36526), 2000)
check(time_numbertomonth, time.numbertomonth(0), 12)
check(time_numbertoday, time.numbertoday(0), 30)
time.tick.reset()
// A fresh reset is well under a second (200,000 units) old.
&young = 0
if(time.tick.get() < 200000)
    &young = 1
if.end
check(time_tick_after_reset, &young, 1)
&weekday = 0
if(time.dayofweek() >= 1 && time.dayofweek() <= 7)
    &weekday = 1
if.end
check(time_dayofweek, &weekday, 1)
check(time_date, time.numbertoyear(time.date()), time.year())
function.end

function.system_checks()
check(system_version, system.zovengine.version(), 304)
// Other engines may be running beside this one.
&running = 0
if(system.zovengine.countinstances() >= 1)
    &running = 1
if.end
check(system_countinstances, &running, 1)
check(system_os, system.os(), LINUX)
check(system_uniqueid, str.len(system.createuniqueid()), 16)
system.clipboard.set.text("conformance")
check(system_clipboard_format, system.clipboard.get.format(), text)
check(system_clipboard_text, system.clipboard.get.text(), conformance)
function.end

function.reg_checks()
check(reg_default, reg.load(conformance, never, fallback), fallback)
reg.save(conformance, colour, blue)
check(reg_saved, reg.load(conformance, colour, none), blue)
reg.save.shared(, greeting, hello)
check(reg_shared, reg.load.shared(, greeting, none), hello)
check(reg_write, reg.write.current_user("Software\zovconformance", answer, 42), 1)
check(reg_read, reg.read.current_user("Software\zovconformance", answer, none), 42)
check(reg_deletekey, reg.deletekey.current_user("Software\zovconformance"), 1)
function.end

function.disk_checks()
&folder = path.temp("conformance"&count)
check(disk_folder_create, disk.folder.create(&folder), 1)
disk.file.save(&folder"/plain.txt", "a,b,c")
check(disk_file_load, disk.file.load(&folder"/plain.txt"), "a,b,c")
check(disk_file_size, disk.file.size(&folder"/plain.txt"), 5)
disk.file.load.array(&folder"/plain.txt", parts, ",")
check(disk_load_array, &parts[2], c)
disk.file.save.encode(&folder"/coded", "secret text")
check(disk_encode, disk.file.load.decode(&folder"/coded"), "secret text")
disk.file.save(&folder"/target.txt", "kept")
check(disk_move_refused, disk.file.move(&folder"/plain.txt", &folder"/target.txt", 1), 0)
check(disk_move_source, disk.file.exists(&folder"/plain.txt"), 1)
check(disk_folder_on_file, disk.folder.exists(&folder"/target.txt"), 0)
check(disk_drive_missing, disk.drive.type(q), "Does not exist")
check(disk_drive_root, disk.drive.type(c), "Hard disk")
function.end

function.app_checks()
check(app_getparam_0, app.getparam(0), "")
check(app_getparam_13, app.getparam(13), "")
check(app_name, app.name(), conformance)
check(app_familyid, app.familyid(), zovconform)
check(app_countinstances, app.countinstances(), 1)
function.end

function.path_checks()
&rsc = path.rsc()
check(path_rsc_ends, str.right(&rsc, num.compute(str.len(&rsc) - 1)), "/")
check(path_rsc_file, disk.file.exists(path.rsc("identity.qexe")), 1)
check(path_temp, disk.folder.exists(path.temp()), 1)
function.end
