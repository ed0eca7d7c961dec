// The page's side of Soulgate: starts the game at the screen's size, unlocks its audio on the end of
// the first touch, tells it when the page is hidden or back, asks for full screen on a tap where the
// browser allows, warns when the browser will not keep the saved game, plays in one tab at a time, and
// installs the service worker that lets the game start offline.
'use strict';
(function () {
  const canvas = document.getElementById('canvas');
  const notice = document.getElementById('notice');
  let ready = false;

  // The notice shows one text at a time; one that lasts (storage refused) comes back when a passing one
  // (another tab plays) goes.
  let lasting = null;
  function show(text, lasts = true) {
    if (lasts) lasting = text;
    notice.textContent = text;
    notice.hidden = false;
  }
  function unshow(text) {
    if (notice.textContent !== text) return;
    if (lasting) show(lasting);
    else notice.hidden = true;
  }

  const storageRefused = 'This browser does not keep saved games here (private browsing or full storage): ' +
    'your progress lasts while this page stays open.';
  try {
    const probe = 'soulgate:probe';
    localStorage.setItem(probe, '1');
    localStorage.removeItem(probe);
  } catch (e) {
    show(storageRefused);
  }

  // One tab plays at a time: two on one store would each save what they hold, and the one that saved
  // last would undo the other's progress. The tab that plays holds a lock for as long as it is open;
  // another says so, waits, and starts once the first is closed, from what that one saved. (Browsers
  // without Web Locks, or a page that is not served securely, play as before.)
  const openElsewhere = 'Soulgate is open in another tab. Close it to play here.';
  let playing = false;
  const turn = new Promise((resolve) => {
    const play = () => {
      playing = true;
      unshow(openElsewhere);
      resolve();
      return new Promise(() => {});  // held until the page goes
    };
    if (!navigator.locks) return play();
    navigator.locks.request('soulgate', { ifAvailable: true }, (lock) => {
      if (lock) return play();
      show(openElsewhere, false);
      console.log('soulgate: open in another tab');
      navigator.locks.request('soulgate', play).catch(play);
      return undefined;
    }).catch(play);
  });

  // The saved game. localStorage takes it synchronously, so a reload or a closed tab right after a save
  // keeps it, but Chromium writes localStorage to disk only seconds later, and a browser killed in
  // between loses it. IndexedDB writes a finished transaction at once, but only asynchronously, so it
  // can miss a save made just as the page unloads. Every save goes to both with a stamp, and the game
  // starts from the newer of the two.
  const store = (function () {
    let lastStamp = 0;
    const saved = new Map();  // what IndexedDB holds: key -> {text, stamp}
    const database = new Promise((resolve) => {
      try {
        const request = indexedDB.open('soulgate', 1);
        request.onupgradeneeded = () => request.result.createObjectStore('saves');
        request.onsuccess = () => resolve(request.result);
        request.onerror = () => resolve(null);
      } catch (e) {
        resolve(null);
      }
    });
    // Read once it is this tab's turn: until then the tab that plays may still save.
    const ready = turn.then(() => database).then((db) => db && new Promise((resolve) => {
      const request = db.transaction('saves').objectStore('saves').openCursor();
      request.onsuccess = () => {
        const cursor = request.result;
        if (!cursor) return resolve();
        saved.set(cursor.key, cursor.value);
        lastStamp = Math.max(lastStamp, cursor.value.stamp);
        cursor.continue();
      };
      request.onerror = () => resolve();
    })).catch(() => {});
    const localStamp = (key) => Number(localStorage.getItem(key + ':stamp')) || 0;
    return {
      ready: ready,
      // Throws when the browser refuses storage and IndexedDB has nothing either.
      get: (key) => {
        const kept = saved.get(key);
        let text;
        try {
          text = localStorage.getItem(key);
          // The next save's stamp must be newer than either copy, even with the clock set back.
          lastStamp = Math.max(lastStamp, localStamp(key));
          if (kept && kept.stamp > localStamp(key)) return kept.text;
        } catch (e) {
          if (kept) return kept.text;
          throw e;
        }
        return text;
      },
      // Throws when localStorage refuses; IndexedDB may still keep it.
      set: (key, text) => {
        const stamp = lastStamp = Math.max(Date.now(), lastStamp + 1);
        database.then((db) => db && db.transaction('saves', 'readwrite').objectStore('saves').put({text: text, stamp: stamp}, key))
          .catch(() => {});
        localStorage.setItem(key, text);
        localStorage.setItem(key + ':stamp', String(stamp));
      },
    };
  })();

  // SDL makes one audio context when the game opens its audio; it starts suspended until a gesture.
  let watchedContext = null;
  function audioContext() {
    const sdl = window.Module && Module.SDL2;
    const context = sdl && sdl.audioContext;
    if (context && context !== watchedContext) {
      watchedContext = context;
      context.addEventListener('statechange', () => console.log('soulgate: audio ' + context.state));
      console.log('soulgate: audio ' + context.state);
    }
    return context;
  }

  // Browsers grant the right to play sound on the end of a touch, not its start (emscripten's own
  // unlock listens for touchstart only), and on a click or a key.
  function resumeAudio() {
    const context = audioContext();
    if (context && context.state !== 'running') context.resume().catch(() => {});
  }
  for (const type of ['touchend', 'pointerup', 'mouseup', 'click', 'keydown']) {
    document.addEventListener(type, resumeAudio, true);
  }

  // Full screen on a finger's tap only: a desktop player clicking a window does not want it.
  document.addEventListener('touchend', () => {
    const root = document.documentElement;
    if (document.fullscreenElement || !root.requestFullscreen) return;
    if (matchMedia('(display-mode: fullscreen), (display-mode: standalone)').matches) return;
    root.requestFullscreen({navigationUI: 'hide'}).catch(() => {});
  }, true);

  // A hidden page barely gets frames: the game saves, stops its clock and its sound here, not in a frame.
  function hidden() {
    if (ready) Module._soulgate_page_hidden();
  }
  function shown() {
    if (ready) Module._soulgate_page_shown();
  }
  document.addEventListener('visibilitychange', () => (document.visibilityState === 'hidden' ? hidden() : shown()));
  window.addEventListener('pagehide', hidden);
  window.addEventListener('pageshow', (e) => e.persisted && shown());

  // The game draws at the device's pixel ratio: SDL sizes the canvas's pixels from its CSS size.
  window.Module = {
    canvas: canvas,
    arguments: ['--size', Math.round(window.innerWidth) + 'x' + Math.round(window.innerHeight)],
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    // The game reads its saved state as it starts: IndexedDB's copy must be in by then, and the tab that
    // played before must be gone.
    preRun: [() => {
      Module.addRunDependency('soulgate-store');
      if (!playing) console.log('soulgate: waiting for the other tab');
      store.ready.then(() => Module.removeRunDependency('soulgate-store'));
    }],
    soulgateStore: store,
    onRuntimeInitialized: () => {
      performance.mark('soulgate-runtime-ready');
      console.log('soulgate: runtime ready');
      ready = true;
    },
    soulgateFirstFrame: () => {
      performance.mark('soulgate-first-frame');
      console.log('soulgate: first frame');
      audioContext();
    },
    soulgateStorageRefused: () => show(storageRefused),
    onAbort: (what) => show('Soulgate stopped: ' + what + '. Reload the page to play again.'),
  };

  canvas.addEventListener('contextmenu', (e) => e.preventDefault());
  canvas.addEventListener('webglcontextlost', (e) => {
    e.preventDefault();
    show('The graphics were lost. Reload the page to play again.');
  });

  if ('serviceWorker' in navigator && location.protocol !== 'file:') {
    window.addEventListener('load', () => {
      navigator.serviceWorker.register('sw.js').catch((e) => console.warn('soulgate: no offline start: ' + e));
    });
  }
})();
