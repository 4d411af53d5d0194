// The program's own files (its WebAssembly and its packed resources) lie beside this script,
// wherever it is started from.
Module.locateFile = function (name) {
  return require("path").join(__dirname, name);
};

// Before the program starts, the machine as the desktop program sees it: its folders under
// their own names (beside the packed resources in the program's memory), its working folder,
// and its environment (KORVANE_DATA_DIR and the like).
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var host = require("fs");
  // The program's own devices and process files stay; its empty /tmp and /home give way.
  var own = ["dev", "proc", "Resources"];
  host.readdirSync("/").forEach(function (name) {
    var path = "/" + name;
    if (own.indexOf(name) >= 0 || !host.statSync(path).isDirectory()) {
      return;
    }
    if (!FS.analyzePath(path).exists) {
      FS.mkdir(path);
    }
    FS.mount(NODEFS, { root: path }, path);
  });
  FS.chdir(process.cwd());
  Object.assign(ENV, process.env);
});
