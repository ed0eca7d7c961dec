// The page's side of Soulgate: downloads the game under a loading screen with a progress bar (and a
// Retry button when a file fails), starts it at the screen's size, unlocks its audio on the end of the
// first touch and suspends it while the page is hidden, tells the game when the page is hidden or back,
// asks for full screen on a tap where the browser allows and for storage the browser keeps, warns when
// the browser will not keep the saved game, plays in one tab at a time, and installs the service worker
// that lets the game start offline and brings new versions.
'use strict';
(function () {
  const canvas = document.getElementById('canvas');
  const notice = document.getElementById('notice');
  const loading = document.getElementById('loading');
  const bar = document.getElementById('bar');
  const fill = document.getElementById('fill');
  const line = document.getElementById('line');
  const retry = document.getElementById('retry');
  // The raw size of each file the game needs before it starts, written in by the build.
  const SIZES = @SITE_SIZES@;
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
    let written = Promise.resolve();
    return {
      ready: ready,
      // Resolves once IndexedDB has committed (or refused) the last save: from then on it survives the
      // browser being killed.
      written: () => written,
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
        written = database.then((db) => db && new Promise((resolve) => {
          const transaction = db.transaction('saves', 'readwrite');
          transaction.objectStore('saves').put({text: text, stamp: stamp}, key);
          transaction.oncomplete = transaction.onerror = transaction.onabort = resolve;
        })).catch(() => {});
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
  // unlock listens for touchstart only), and on a click or a key. A hidden page keeps its context
  // suspended: a running one wakes the main thread for nothing.
  function resumeAudio() {
    const context = audioContext();
    if (context && context.state !== 'running' && document.visibilityState !== 'hidden') context.resume().catch(() => {});
  }
  for (const type of ['touchend', 'pointerup', 'mouseup', 'click', 'keydown']) {
    document.addEventListener(type, resumeAudio, true);
  }

  // The saved game is worth keeping under storage pressure: asked at the player's first tap, as the
  // browser grants it only to a page the player has used.
  let persistAsked = false;
  function askToPersist() {
    if (persistAsked || !navigator.storage || !navigator.storage.persist) return;
    persistAsked = true;
    navigator.storage.persisted()
      .then((kept) => kept || navigator.storage.persist())
      .then((kept) => console.log('soulgate: storage ' + (kept ? 'kept' : 'may be evicted')))
      .catch(() => {});
  }
  for (const type of ['touchend', 'pointerup', 'keydown']) document.addEventListener(type, askToPersist, true);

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
    const context = audioContext();
    if (context && context.state === 'running') context.suspend().catch(() => {});
  }
  function shown() {
    if (ready) Module._soulgate_page_shown();
    resumeAudio();
  }
  document.addEventListener('visibilitychange', () => (document.visibilityState === 'hidden' ? hidden() : shown()));
  window.addEventListener('pagehide', hidden);
  window.addEventListener('pageshow', (e) => e.persisted && shown());

  // The game draws at the device's pixel ratio: SDL sizes the canvas's pixels from its CSS size.
  window.Module = {
    canvas: canvas,
    arguments: ['--size', Math.round(window.innerWidth) + 'x' + Math.round(window.innerHeight)],
    // The game's log lines start with their level; anything else on its error stream is a warning.
    print: (text) => console.log(text),
    printErr: (text) => {
      if (text.startsWith('[info] ')) console.info(text);
      else if (text.startsWith('[error] ')) console.error(text);
      else console.warn(text);
    },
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
      loading.hidden = true;
      audioContext();
      // Just after the first frame's task rather than in it: starting the queue of later files (its
      // list read, four fetches made) took 3-5 ms of that frame on a slowed CPU.
      setTimeout(fetchLater, 0);
    },
    // The game's next frame draws pictures that are still coming: they are fetched first, under the
    // loading bar; an empty list ends the wait.
    soulgateWaitFor: (lines) => waitFor(lines.split('\n').filter(Boolean)),
    soulgateStorageRefused: () => show(storageRefused),
    // The game stopped (a file that came broken, too little memory): the loading screen says so, and its
    // button starts the page again.
    onAbort: (what) => fail('Soulgate stopped: ' + what + '.', () => location.reload()),
  };

  canvas.addEventListener('contextmenu', (e) => e.preventDefault());
  canvas.addEventListener('webglcontextlost', (e) => {
    e.preventDefault();
    show('The graphics were lost. Reload the page to play again.');
  });

  // ---- the download -------------------------------------------------------------------------------
  // Each file the game starts with is fetched here rather than by the game's script, so that the
  // loading screen can show how far they are and a file that fails can be asked for again.
  const got = new Map();       // name -> its bytes, once whole
  const received = new Map();  // name -> bytes so far
  const total = Object.values(SIZES).reduce((a, b) => a + b, 0);
  function progress() {
    let done = 0;
    for (const name of Object.keys(SIZES)) done += got.has(name) ? SIZES[name] : Math.min(received.get(name) || 0, SIZES[name]);
    const percent = Math.round((100 * done) / Math.max(1, total));
    fill.style.width = percent + '%';
    bar.setAttribute('aria-valuenow', String(percent));
  }
  // The bytes of a file of the site; those the game starts with move the bar as they come.
  async function download(name) {
    const counted = name in SIZES;
    const response = await fetch(name);
    if (!response.ok) throw new Error('HTTP ' + response.status);
    const reader = response.body.getReader();
    const chunks = [];
    let length = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      chunks.push(value);
      length += value.length;
      if (counted) {
        received.set(name, length);
        progress();
      }
    }
    const bytes = new Uint8Array(length);
    let at = 0;
    for (const chunk of chunks) {
      bytes.set(chunk, at);
      at += chunk.length;
    }
    return bytes;
  }
  const gathering = line.textContent;
  // Shows why the game cannot go on, with the button that tries again.
  function fail(why, again) {
    loading.hidden = false;
    line.textContent = why;
    retry.hidden = false;
    retry.onclick = () => {
      retry.hidden = true;
      line.textContent = gathering;
      again();
    };
  }
  // Resolves once every file is in; a failure shows Retry, which asks again for what is still missing.
  function downloadAll() {
    return new Promise((resolve) => {
      const attempt = () => {
        const missing = Object.keys(SIZES).filter((name) => !got.has(name));
        Promise.allSettled(missing.map((name) => download(name).then((bytes) => got.set(name, bytes), (e) => {
          received.delete(name);
          progress();
          throw new Error(name + ': ' + e.message);
        }))).then((results) => {
          const failed = results.filter((r) => r.status === 'rejected').map((r) => r.reason.message);
          if (failed.length === 0) return resolve();
          console.warn('soulgate: download failed: ' + failed.join(', '));
          fail('The game could not be downloaded (' + failed.join(', ') + '). Check the connection and try again.', attempt);
        });
      };
      attempt();
    });
  }

  // The game's script runs once its files are in: it takes the code and the data package from here.
  function start() {
    Module.wasmBinary = got.get('soulgate.wasm');
    Module.getPreloadedPackage = (name) => {
      const data = got.get(name);
      got.delete(name);
      return data && data.buffer;
    };
    const script = new TextDecoder().decode(got.get('soulgate.js'));
    got.delete('soulgate.js');
    (0, eval)(script);  // eslint-disable-line no-eval
    delete Module.wasmBinary;
  }

  // ---- the files that come after the first frame ---------------------------------------------------
  // The pictures and sounds the first frame does not need are fetched one by one, in the order the build
  // listed them (later-files.txt, in the data package), into the game's assets folder; the game waits
  // for any of them a frame would draw, and those go first.
  const later = { queue: null, wanted: [], busy: 0, done: 0, failed: [], arrived: new Set() };
  const AT_ONCE = 4;
  function laterQueue() {
    if (later.queue) return later.queue;
    let text = '';
    try {
      text = Module.FS.readFile('/assets/later-files.txt', { encoding: 'utf8' });
    } catch (e) {
      // A build without later files.
    }
    later.queue = text.split('\n').filter(Boolean).map((l) => l.split(' ')[0]);
    later.total = later.queue.length;
    return later.queue;
  }
  function putFile(path, bytes) {
    Module.FS.mkdirTree('/assets/' + path.slice(0, path.lastIndexOf('/')));
    Module.FS.writeFile('/assets/' + path, bytes);
    Module.ccall('soulgate_file_arrived', null, ['string'], [path]);
  }
  function pump() {
    const queue = laterQueue();
    while (later.busy < AT_ONCE && queue.length) {
      const next = later.wanted.find((p) => queue.includes(p)) || queue[0];
      queue.splice(queue.indexOf(next), 1);
      ++later.busy;
      download('assets/' + next).then((bytes) => {
        putFile(next, bytes);
        later.arrived.add(next);
        ++later.done;
      }, (e) => {
        later.failed.push(next + ': ' + e.message);
        queue.push(next);
      }).then(() => {
        --later.busy;
        waitProgress();
        if (later.failed.length && later.busy === 0) return laterFailed();
        if (queue.length) return pump();
        if (later.busy === 0) allIn();
      });
    }
  }
  // A file that failed is asked for again: at once when the game waits for it (with Retry), after a
  // pause otherwise.
  function laterFailed() {
    const why = later.failed.join(', ');
    later.failed = [];
    console.warn('soulgate: download failed: ' + why);
    if (later.wanted.length) fail('Part of the game could not be downloaded (' + why + '). Check the connection and try again.', pump);
    else setTimeout(pump, 5000);
  }
  let laterStarted = false;
  function fetchLater() {
    if (laterStarted) return;
    laterStarted = true;
    if (laterQueue().length) pump();
    else allIn();
  }
  let waitShown = null;
  function waitFor(paths) {
    later.wanted = paths;
    later.wantedAtStart = paths.length;
    if (!paths.length) {
      clearTimeout(waitShown);
      waitShown = null;
      if (ready && performance.getEntriesByName('soulgate-first-frame').length) loading.hidden = true;
      return;
    }
    fill.style.width = '0%';
    fetchLater();
    // Over the last frame shown, after a moment: a wait of a few frames needs no screen of its own.
    if (!waitShown) waitShown = setTimeout(() => (loading.hidden = false), 250);
  }
  function waitProgress() {
    if (!later.wanted.length) return;
    const left = later.wanted.filter((p) => !later.arrived.has(p)).length;
    const percent = Math.round((100 * (later.wantedAtStart - left)) / Math.max(1, later.wantedAtStart));
    fill.style.width = percent + '%';
    bar.setAttribute('aria-valuenow', String(percent));
  }
  // Once every file is in, the service worker keeps a copy of the whole game: its copies come from the
  // browser's cache then, not again over the network.
  function allIn() {
    if (later.done < later.total) return;
    console.log('soulgate: all files in');
    registerWorker();
  }

  // ---- versions -----------------------------------------------------------------------------------
  // The service worker keeps each version's files under a name made of their hash, so a page runs one
  // version whole. A new version installs in the background and waits: the page takes it at its next
  // start, or when the home screen opens, or when the player taps Reload.
  const updates = 'serviceWorker' in navigator && location.protocol !== 'file:';
  let registration = null;
  const ready4Reload = 'A new version is ready: Reload';
  // Resolves true once `worker` has taken over, or false when it has not within `seconds`. (The browser
  // may have let it take over by itself, between the last page of the old version going and this one
  // coming.)
  function activate(worker, seconds = Infinity) {
    return new Promise((resolve) => {
      if (worker.state === 'activated') return resolve(true);
      navigator.serviceWorker.addEventListener('controllerchange', () => resolve(true), { once: true });
      worker.addEventListener('statechange', () => worker.state === 'activated' && resolve(true));
      if (seconds !== Infinity) setTimeout(() => resolve(false), seconds * 1000);
      worker.postMessage('activate');
    });
  }
  function installed(worker) {
    return new Promise((resolve) => {
      if (worker.state === 'installed' || worker.state === 'activated') return resolve(true);
      worker.addEventListener('statechange', () => {
        if (worker.state === 'installed' || worker.state === 'activated') resolve(true);
        if (worker.state === 'redundant') resolve(false);
      });
    });
  }
  // Before the game's files are fetched: a version that installed while the last visit played, or one
  // the browser's own check on this navigation is installing, is taken first, and the page reloads
  // into it (every file from the new version's cache). (Asking the server here would hold every start
  // up by a round trip, and longer while another check runs: the page asks after the first frame
  // instead.)
  //
  // The takeover is asked for once the page has loaded and its icon has been fetched: Chromium stops the
  // old worker to hand over, and a request of the browser's own for the icon that reaches the old worker
  // while it stops restarts it and holds the handover back for five minutes. The page never waits that
  // long: a version that has not taken over in a few seconds is taken at the next start, and this one
  // starts on the version it has.
  const settleSeconds = 1;
  const takeoverSeconds = 8;
  let takeoverPending = false;
  async function newestVersion() {
    if (!updates) return;
    registration = await navigator.serviceWorker.getRegistration().catch(() => null);
    if (!registration || !navigator.serviceWorker.controller) return;
    const coming = registration.waiting || registration.installing;
    if (!coming) return;
    line.textContent = 'A new version of the game is on its way…';
    if (!(await installed(coming))) {
      line.textContent = gathering;
      return;
    }
    if (document.readyState !== 'complete') await new Promise((r) => addEventListener('load', r, { once: true }));
    await new Promise((r) => setTimeout(r, settleSeconds * 1000));
    // This page is the old version's: once the new one has taken over, the page starts again from it.
    if (await activate(coming, takeoverSeconds)) {
      location.reload();
      await new Promise(() => {});
    }
    console.info('soulgate: the new version did not take over in time; it is taken at the next start');
    takeoverPending = true;
    line.textContent = gathering;
  }
  // A takeover asked for at the start may still come while this page runs the old version. From then on
  // the new version's worker answers this page's requests, so a page still fetching files reloads at once
  // (saving first) rather than mix versions; one that has every file offers the reload.
  if (updates) {
    navigator.serviceWorker.addEventListener('controllerchange', () => {
      if (!takeoverPending) return;
      takeoverPending = false;
      console.info('soulgate: the new version took over late');
      if (later.done < later.total || later.total === undefined) {
        hidden();
        location.reload();
      } else offerReload(null);
    });
  }
  function offerReload(worker) {
    if (document.getElementById('reload')) return;
    const button = document.createElement('button');
    button.id = 'reload';
    button.textContent = ready4Reload;
    button.style.cssText = 'position:fixed;left:50%;bottom:16px;transform:translateX(-50%);padding:10px 18px;' +
      'border-radius:20px;border:2px solid #3a2e55;background:#f4c43a;color:#3a2e55;font:bold 15px sans-serif;touch-action:manipulation';
    button.onclick = () => takeNewVersion(worker);
    document.body.appendChild(button);
  }
  function takeNewVersion(worker) {
    hidden();  // saves the game
    if (!worker) return location.reload();  // it has taken over already
    // A takeover that does not come reloads all the same: the start then takes the version or, failing
    // that, starts on this one; a tap on Reload never does nothing.
    activate(worker, takeoverSeconds).then(() => location.reload());
  }
  // The home screen is where a new version is taken without asking: nothing is under way there.
  Module.soulgateSceneStarted = (index) => {
    // (Not one that failed to take over at this start: that would reload the page again and again.)
    if (index === 0 && !takeoverPending && registration && registration.waiting && navigator.serviceWorker.controller) takeNewVersion(registration.waiting);
  };
  function watchForVersions() {
    if (!registration) return;
    const seen = (worker) => {
      if (!navigator.serviceWorker.controller) return;  // the first version, which takes over by itself
      console.log('soulgate: a new version is installing');
      installed(worker).then((ok) => {
        console.log(ok ? 'soulgate: a new version is ready' : 'soulgate: a new version did not install');
        if (ok) offerReload(worker);
      });
    };
    // One the browser's own check found before this page looked is installing or waiting already.
    if (registration.waiting) seen(registration.waiting);
    if (registration.installing) seen(registration.installing);
    registration.addEventListener('updatefound', () => seen(registration.installing));
    // A tab left open asks again each time it comes back into sight, and every hour it stays.
    document.addEventListener('visibilitychange', () => document.visibilityState === 'visible' && registration.update().catch(() => {}));
    setInterval(() => registration.update().catch(() => {}), 3600 * 1000);
  }
  function registerWorker() {
    if (!updates) return;
    // A registration there from an earlier visit is asked for a new version; registering it again
    // would not look.
    const registered = registration ? Promise.resolve(registration) : navigator.serviceWorker.register('sw.js');
    registered
      .then((r) => {
        const known = registration === r;
        registration = r;
        watchForVersions();
        if (known) return r.update();
      })
      .catch((e) => console.warn('soulgate: no offline start or no new version: ' + e));
  }

  progress();
  newestVersion().then(downloadAll).then(start);
})();
