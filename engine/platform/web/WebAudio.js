// Web Audio for the game's sound engine: decoded buffers by name, a voice per play id, two
// gains (music, effects) into the speakers. Browsers keep a page's sound off until the player
// first touches, clicks or types, so the context starts on that gesture; a hidden page is
// silent until it shows again.
mergeInto(LibraryManager.library, {
  $korvaneAudio: {
    context: null,
    music: null,
    effects: null,
    buffers: {},
    voices: {},
    heard: false,

    start: function () {
      var AudioContextClass = window.AudioContext || window.webkitAudioContext;
      if (!AudioContextClass) {
        return false;
      }
      var audio = korvaneAudio;
      audio.context = new AudioContextClass();
      audio.music = audio.context.createGain();
      audio.effects = audio.context.createGain();
      audio.music.connect(audio.context.destination);
      audio.effects.connect(audio.context.destination);
      var unlock = function () {
        audio.heard = true;
        if (!document.hidden) {
          audio.context.resume();
        }
        ['pointerdown', 'touchend', 'mousedown', 'keydown'].forEach(function (type) {
          document.removeEventListener(type, unlock, true);
        });
      };
      ['pointerdown', 'touchend', 'mousedown', 'keydown'].forEach(function (type) {
        document.addEventListener(type, unlock, true);
      });
      document.addEventListener('visibilitychange', function () {
        if (document.hidden) {
          audio.context.suspend();
        } else if (audio.heard) {
          audio.context.resume();
        }
      });
      return true;
    },

    // A voice starts once its buffer is decoded; one still waiting then starts late.
    begin: function (voice) {
      var audio = korvaneAudio;
      // Before the first gesture, and while hidden, no time passes: an effect started then
      // would be heard late, all at once.
      if (audio.context.state !== 'running' && !voice.loop) {
        delete audio.voices[voice.id];
        return;
      }
      var buffer = audio.buffers[voice.name];
      if (!(buffer instanceof AudioBuffer) || voice.paused || voice.source) {
        return;
      }
      var source = audio.context.createBufferSource();
      source.buffer = buffer;
      source.loop = voice.loop;
      var node = source;
      if (voice.pan !== 0 && audio.context.createStereoPanner) {
        var panner = audio.context.createStereoPanner();
        panner.pan.value = voice.pan;
        source.connect(panner);
        node = panner;
      }
      var gain = audio.context.createGain();
      gain.gain.value = voice.gain;
      node.connect(gain);
      gain.connect(voice.music ? audio.music : audio.effects);
      // A voice that has played to its end is forgotten.
      source.onended = function () {
        if (audio.voices[voice.id] === voice) {
          delete audio.voices[voice.id];
        }
      };
      voice.source = source;
      voice.startedAt = audio.context.currentTime;
      source.start(0, voice.offset % buffer.duration);
    },
  },

  korvane_audio_start__deps: ['$korvaneAudio'],
  korvane_audio_start: function () {
    try {
      return korvaneAudio.start() ? 1 : 0;
    } catch (error) {
      console.log('Audio: ' + error);
      return 0;
    }
  },

  // `bytes` is copied: the game's memory may move while the browser decodes.
  korvane_audio_decode__deps: ['$korvaneAudio'],
  korvane_audio_decode: function (name, bytes, size) {
    var audio = korvaneAudio;
    var key = UTF8ToString(name);
    if (audio.buffers[key]) {
      return;
    }
    var copy = HEAPU8.slice(bytes, bytes + size).buffer;
    audio.buffers[key] = 'decoding';
    audio.context.decodeAudioData(copy, function (buffer) {
      if (audio.buffers[key] !== 'decoding') {
        return;
      }
      audio.buffers[key] = buffer;
      Object.keys(audio.voices).forEach(function (id) {
        if (audio.voices[id].name === key) {
          audio.begin(audio.voices[id]);
        }
      });
    }, function () {
      console.log('Audio: cannot decode ' + key);
      Object.keys(audio.voices).forEach(function (id) {
        if (audio.voices[id].name === key) {
          delete audio.voices[id];
        }
      });
    });
  },

  korvane_audio_forget__deps: ['$korvaneAudio'],
  korvane_audio_forget: function (name) {
    delete korvaneAudio.buffers[UTF8ToString(name)];
  },

  korvane_audio_play__deps: ['$korvaneAudio'],
  korvane_audio_play: function (id, name, loop, pan, gain, music) {
    var voice = {
      id: id, name: UTF8ToString(name), loop: !!loop, pan: pan, gain: gain, music: !!music,
      source: null, paused: false, offset: 0, startedAt: 0,
    };
    korvaneAudio.voices[id] = voice;
    korvaneAudio.begin(voice);
  },

  korvane_audio_stop__deps: ['$korvaneAudio'],
  korvane_audio_stop: function (id) {
    var voice = korvaneAudio.voices[id];
    if (!voice) {
      return;
    }
    if (voice.source) {
      voice.source.onended = null;
      voice.source.stop();
    }
    delete korvaneAudio.voices[id];
  },

  // A paused voice remembers how far it got and starts again from there.
  korvane_audio_pause__deps: ['$korvaneAudio'],
  korvane_audio_pause: function (id, paused) {
    var audio = korvaneAudio;
    var voice = audio.voices[id];
    if (!voice || voice.paused === !!paused) {
      return;
    }
    voice.paused = !!paused;
    if (paused && voice.source) {
      voice.offset += audio.context.currentTime - voice.startedAt;
      voice.source.onended = null;
      voice.source.stop();
      voice.source = null;
    } else if (!paused) {
      audio.begin(voice);
    }
  },

  // Stopped, or a one-shot that has played to its end.
  korvane_audio_ended__deps: ['$korvaneAudio'],
  korvane_audio_ended: function (id) {
    return korvaneAudio.voices[id] ? 0 : 1;
  },

  korvane_audio_volume__deps: ['$korvaneAudio'],
  korvane_audio_volume: function (music, volume) {
    (music ? korvaneAudio.music : korvaneAudio.effects).gain.value = volume;
  },
});
