// Starts the game on the page: checks that the browser can draw it, fetches the program, its
// wasm and its packed resources under one progress bar, and hands them to the program. The
// service worker (sw.js) keeps a copy of all of it, so that a reload without a network starts
// the game too.
//
// For the page's tests: window.korvane.started is true once the game runs, and
// window.korvane.state() gives the game's state as its ScreenReport tells it (the scene, the
// panel on top, the saves, the tank, what a finger can press); window.korvane.output holds the
// lines the game printed. With ?replay=FILE (a URL beside the page) the game plays that
// recorded battle once the home scene shows and prints its final digest beside the recorded one.
(function () {
  'use strict';

  var canvas = document.getElementById('canvas');
  var textInput = document.getElementById('text-input');
  var loading = document.getElementById('loading');
  var progressBar = document.getElementById('progress');
  var statusLine = document.getElementById('status');
  var fullscreenButton = document.getElementById('fullscreen');
  var programFiles = ['korvane.js', 'korvane.wasm', 'korvane.data'];

  var korvane = window.korvane = {
    started: false,
    output: [],
    state: function () {
      return null;
    },
  };

  function showProblem(text) {
    loading.hidden = true;
    fullscreenButton.hidden = true;
    canvas.hidden = true;
    document.getElementById('problem-text').textContent = text;
    document.getElementById('problem').hidden = false;
  }

  function hasWebGL() {
    try {
      var probe = document.createElement('canvas');
      return !!(window.WebGLRenderingContext &&
                (probe.getContext('webgl') || probe.getContext('experimental-webgl')));
    } catch (error) {
      return false;
    }
  }

  function showProgress(loaded, total) {
    var percent = total > 0 ? Math.min(100, Math.round(loaded * 100 / total)) : 0;
    progressBar.style.width = percent + '%';
    progressBar.parentNode.setAttribute('aria-valuenow', String(percent));
    statusLine.textContent = 'Loading\u2026 ' + percent + '%';
  }

  // The file's bytes, telling `onBytes` how many have come so far.
  function fetchCounting(url, onBytes) {
    return fetch(url).then(function (response) {
      if (!response.ok) {
        throw new Error(url + ' answered ' + response.status);
      }
      if (!response.body || !response.body.getReader) {
        return response.arrayBuffer();
      }
      var reader = response.body.getReader();
      var chunks = [];
      var received = 0;
      function read() {
        return reader.read().then(function (part) {
          if (part.done) {
            var whole = new Uint8Array(received);
            var at = 0;
            chunks.forEach(function (chunk) {
              whole.set(chunk, at);
              at += chunk.length;
            });
            return whole.buffer;
          }
          chunks.push(part.value);
          received += part.value.length;
          onBytes(received);
          return read();
        });
      }
      return read();
    });
  }

  function fetchProgram(listing) {
    var total = 0;
    var received = {};
    programFiles.forEach(function (name) {
      total += listing.files[name] || 0;
      received[name] = 0;
    });
    var files = programFiles.map(function (name) {
      return fetchCounting(name, function (bytes) {
        received[name] = bytes;
        var loaded = 0;
        programFiles.forEach(function (each) {
          loaded += received[each];
        });
        showProgress(loaded, total);
      });
    });
    var replay = new URLSearchParams(location.search).get('replay');
    files.push(replay ? fetchCounting(replay, function () {}) : null);
    return Promise.all(files);
  }

  // A phone's keyboard types into the hidden field; what it typed goes to the game's focused
  // text field. A real keyboard's keys reach the game directly and never fill the field.
  function listenToTypedText() {
    textInput.addEventListener('input', function (event) {
      if (event.inputType === 'deleteContentBackward') {
        Module.ccall('korvane_delete_backward', null, [], []);
      } else if (textInput.value) {
        Module.ccall('korvane_insert_text', null, ['string'], [textInput.value]);
      }
      textInput.value = '';
    });
  }

  // A phone's back gesture is the browser's history back, which would leave the page and lose
  // the battle. While the game runs, one history entry of our own sits on top: a back takes
  // it away, the game gets the Escape press a keyboard would give (its back key), and the
  // entry goes back on for the next one. A reload finds the entry still on top and adds none.
  function isBackGuard(state) {
    return !!state && state.korvaneBackGuard === true;
  }

  function pressBack() {
    ['keydown', 'keyup'].forEach(function (type) {
      window.dispatchEvent(new KeyboardEvent(type, {key: 'Escape', code: 'Escape', keyCode: 27}));
    });
  }

  function holdBackGesture() {
    if (!isBackGuard(history.state)) {
      history.pushState({korvaneBackGuard: true}, '');
    }
    window.addEventListener('popstate', function (event) {
      if (isBackGuard(event.state)) {
        return;
      }
      pressBack();
      history.pushState({korvaneBackGuard: true}, '');
    });
  }

  function start(program) {
    var script = new TextDecoder().decode(program[0]);
    var replay = program[3];
    window.Module = {
      arguments: replay ? ['--replay', '/replay.kvr'] : [],
      preRun: [function () {
        if (replay) {
          Module.FS.writeFile('/replay.kvr', new Uint8Array(replay));
        }
      }],
      // A program that ended before its first frame has said why.
      postRun: [function () {
        if (!korvane.started) {
          showProblem(korvane.output[korvane.output.length - 1] || 'Korvane could not start.');
        }
      }],
      canvas: canvas,
      wasmBinary: program[1],
      getPreloadedPackage: function () {
        return program[2];
      },
      locateFile: function (path) {
        return path;
      },
      print: function (line) {
        korvane.output.push(line);
        console.log(line);
      },
      printErr: function (line) {
        korvane.output.push(line);
        console.warn(line);
      },
      onAbort: function (what) {
        showProblem('Korvane stopped with an error (' + what + '). Reload the page to play again.');
      },
      onNoWebGL: function () {
        showProblem('This browser cannot draw Korvane: it gives the page no WebGL.');
      },
      onGameStarted: function () {
        loading.hidden = true;
        korvane.started = true;
        korvane.state = function () {
          return JSON.parse(Module.ccall('korvane_state', 'string', [], []));
        };
        // A recorded battle plays on its own: the back gesture leaves its page as on any other.
        if (!replay) {
          holdBackGesture();
        }
      },
      showKeyboard: function (shown) {
        if (shown) {
          textInput.value = '';
          textInput.focus({preventScroll: true});
        } else {
          textInput.blur();
          canvas.focus({preventScroll: true});
        }
      },
    };
    listenToTypedText();
    var element = document.createElement('script');
    element.src = URL.createObjectURL(new Blob([script], {type: 'text/javascript'}));
    document.body.appendChild(element);
  }

  function setUpFullscreen() {
    var root = document.documentElement;
    var request = root.requestFullscreen || root.webkitRequestFullscreen;
    if (!request || !(document.fullscreenEnabled || document.webkitFullscreenEnabled)) {
      fullscreenButton.hidden = true;
      return;
    }
    fullscreenButton.addEventListener('click', function () {
      if (document.fullscreenElement || document.webkitFullscreenElement) {
        (document.exitFullscreen || document.webkitExitFullscreen).call(document);
      } else {
        // In full screen a phone can also be kept sideways.
        Promise.resolve(request.call(root)).then(function () {
          if (screen.orientation && screen.orientation.lock) {
            return screen.orientation.lock('landscape');
          }
        }).catch(function () {});
      }
      canvas.focus({preventScroll: true});
    });
  }

  // No menu, no drag of the picture, no pinch or double-tap zoom anywhere on the page.
  ['contextmenu', 'dragstart', 'gesturestart', 'dblclick'].forEach(function (type) {
    document.addEventListener(type, function (event) {
      event.preventDefault();
    });
  });

  if ('serviceWorker' in navigator && location.protocol !== 'file:') {
    navigator.serviceWorker.register('sw.js').catch(function (error) {
      console.warn('No offline copy: ' + error);
    });
  }

  if (!hasWebGL()) {
    showProblem('This browser cannot draw Korvane: it has no WebGL. Turn on hardware ' +
                'acceleration in its settings, or play in another browser.');
    return;
  }
  setUpFullscreen();
  fetch('build-files.json', {cache: 'no-cache'})
    .then(function (response) {
      if (!response.ok) {
        throw new Error('build-files.json answered ' + response.status);
      }
      return response.json();
    })
    .then(fetchProgram)
    .then(start)
    .catch(function (error) {
      showProblem('Korvane could not be loaded (' + error.message + '). Check the connection ' +
                  'and reload the page.');
    });
})();
