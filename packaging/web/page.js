// The page's side of the game. It downloads the files the first frame needs before the game
// starts and the rest (the scripture, the lesson songs) right after its first frame, keeps
// the user folder in the browser's persistent storage, starts sound on the first touch and
// registers the worker that keeps the game playable offline.
'use strict';

(function () {
  const USER_DIR = '/save';
  const RES_DIR = '/res';
  const waiting = document.getElementById('waiting');

  // What the tests and the benchmark read: when the first frame came, what was downloaded.
  const state = {
    started: performance.now(),
    firstFrameAt: null,
    laterReady: false,
    failed: [],
    groups: {},
  };
  window.egPage = state;

  const filesList = fetch('files.json', { cache: 'no-cache' }).then((r) => {
    if (!r.ok) throw new Error('files.json: ' + r.status);
    return r.json();
  });

  // Files the game may wait for: those of the later group and of the folders it asked for,
  // until each is downloaded or given up. `arrivals` counts those that have left the list, so
  // that the game looks again for what was neither there nor on its way only once it grew.
  const pending = new Set();
  let arrivals = 0;
  let knownFiles = null;
  filesList.then((list) => {
    knownFiles = list;
    list.groups.later.forEach((f) => pending.add(f.path));
  });
  function settled(path) {
    pending.delete(path);
    arrivals += 1;
  }

  function parentOf(path) {
    return path.substring(0, path.lastIndexOf('/')) || '/';
  }

  // Fetches every file of a group into the page's file system under `/`; a file that cannot
  // be had is named on the console and left out (the game says what it misses).
  async function fetchGroup(name, files) {
    const t0 = performance.now();
    let queue = files.slice();
    const worker = async () => {
      while (queue.length) {
        const file = queue.shift();
        try {
          const r = await fetch(file.path);
          if (!r.ok) throw new Error(String(r.status));
          const bytes = new Uint8Array(await r.arrayBuffer());
          const target = '/' + file.path;
          FS.mkdirTree(parentOf(target));
          FS.writeFile(target, bytes);
          settled(file.path);
        } catch (e) {
          state.failed.push(file.path);
          settled(file.path);
          console.warn('Could not download ' + file.path + ': ' + e.message);
        }
      }
    };
    await Promise.all(Array.from({ length: 8 }, worker));
    state.groups[name] = { files: files.length, ms: performance.now() - t0 };
  }

  // Saves are copied to browser storage as soon as they are made; one copy at a time.
  let flushing = false;
  let flushAgain = false;
  function flushUserFolder() {
    if (typeof FS === 'undefined') return;
    if (flushing) {
      flushAgain = true;
      return;
    }
    flushing = true;
    FS.syncfs(false, (err) => {
      flushing = false;
      if (err) console.warn('The saves could not be copied to browser storage: ' + err);
      if (flushAgain) {
        flushAgain = false;
        flushUserFolder();
      }
    });
  }

  function afterFirstFrame() {
    state.firstFrameAt = performance.now();
    waiting.classList.add('gone');
    filesList
      .then((list) => fetchGroup('later', list.groups.later))
      .then(() => {
        state.laterReady = true;
      });
  }

  // A folder of the game's resources that it will want soon (a chapter's verse clips): its
  // files are downloaded once, in the background; the game uses each as soon as it is there.
  // They are on their way from the moment the game asks, so that it keeps looking for them.
  const asked = new Set();
  const askedBeforeTheList = new Set();
  function fetchFolder(folder) {
    const prefix = 'res/' + folder.replace(/\/+$/, '') + '/';
    if (asked.has(prefix)) return;
    asked.add(prefix);
    const start = (list) => {
      const files = list.groups.on_demand.filter((f) => f.path.startsWith(prefix));
      files.forEach((f) => pending.add(f.path));
      if (files.length) fetchGroup(prefix, files);
    };
    if (knownFiles) {
      start(knownFiles);
      return;
    }
    askedBeforeTheList.add(prefix);
    filesList.then((list) => {
      askedBeforeTheList.delete(prefix);
      start(list);
      arrivals += 1;  // what the folder does not hold is now known not to come
    });
  }

  const isOnItsWay = (path) => {
    const file = 'res/' + path;
    if (pending.has(file)) return true;
    for (const prefix of askedBeforeTheList) if (file.startsWith(prefix)) return true;
    return false;
  };

  window.Module = {
    canvas: document.getElementById('canvas'),
    arguments: ['--res-dir', RES_DIR, '--user-dir', USER_DIR],
    egFlushUserFolder: flushUserFolder,
    egFetchFolder: fetchFolder,
    egIsOnItsWay: isOnItsWay,
    egArrivals: () => arrivals,
    print: (text) => console.log(text),
    printErr: (text) => {
      if (text.startsWith('ERROR: ')) console.error(text);
      else console.warn(text);
    },
    preRun: [
      () => {
        FS.mkdir(USER_DIR);
        FS.mount(IDBFS, {}, USER_DIR);
        addRunDependency('user-folder');
        FS.syncfs(true, (err) => {
          if (err) console.warn('The saves could not be read from browser storage: ' + err);
          removeRunDependency('user-folder');
        });
        addRunDependency('first-files');
        filesList
          .then((list) => fetchGroup('first', list.groups.first))
          .catch((e) => console.error('The game could not be downloaded: ' + e.message))
          .then(() => removeRunDependency('first-files'));
      },
    ],
    // main has returned and the browser now calls the game's frames: the first one is drawn
    // by the next animation frame.
    postRun: [() => requestAnimationFrame(() => requestAnimationFrame(afterFirstFrame))],
  };

  // A save that returned is never lost: the folder is copied again when the page goes away.
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden') flushUserFolder();
  });
  window.addEventListener('pagehide', flushUserFolder);
  if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(() => {});

  // Browsers let a page make sound only after a tap: the sound device SDL opens starts on
  // the first touch, click or key. (SDL calls this by name when it opens the device.)
  window.autoResumeAudioContext = (ctx) => {
    const resume = () => {
      if (ctx.state === 'suspended') ctx.resume().catch(() => {});
      if (ctx.state === 'running') {
        for (const type of RESUME_EVENTS) document.removeEventListener(type, resume, true);
      }
    };
    for (const type of RESUME_EVENTS) document.addEventListener(type, resume, { capture: true, passive: true });
  };
  const RESUME_EVENTS = ['touchend', 'pointerup', 'mousedown', 'keydown'];

  if ('serviceWorker' in navigator && location.protocol !== 'file:') {
    navigator.serviceWorker.register('sw.js').catch((e) => console.warn('No offline play: ' + e.message));
  }
})();
