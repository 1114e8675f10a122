// Plays the browser build in headless Chromium at a phone's size, by touch: wins level 1, checks the
// success panel, watches a coin video and finds the coins, sees the banner, reloads and finds level 2
// and the coins kept; then the same once more for level 2. Hides the page and finds the game's time
// stopped, closes a panel with the back gesture and with Escape. Shares the won board through the
// share sheet and, without one, the clipboard. Plays offline, backs the progress up and restores it in a
// fresh profile. Any error in the page's console fails.
// Usage: node play.mjs BUILD_DIR OUT_DIR   (the system's chromium, or $CHROMIUM; PINLOCK_TEST_DPR: pixel ratio, 3)
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

const [buildDir, outDir] = process.argv.slice(2);
if (!buildDir || !outDir) {
  console.error('usage: node play.mjs BUILD_DIR OUT_DIR');
  process.exit(2);
}
fs.mkdirSync(outDir, { recursive: true });
// What a coin video pays, as the designers set it.
const adRewardCoins = JSON.parse(
  fs.readFileSync(new URL('../../data/economy.json', import.meta.url), 'utf8')).adRewardCoins;

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream',
  '.webmanifest': 'application/manifest+json', '.png': 'image/png' };
const server = http.createServer((req, res) => {
  const name = decodeURIComponent(new URL(req.url, 'http://x').pathname).replace(/^\/+/, '') || 'index.html';
  const file = path.join(path.resolve(buildDir), path.normalize(name));
  if (!file.startsWith(path.resolve(buildDir)) || !fs.existsSync(file)) {
    res.writeHead(404).end();
    return;
  }
  res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
  fs.createReadStream(file).pipe(res);
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const url = `http://127.0.0.1:${server.address().port}/`;

let passed = 0;
let failed = 0;
function check(ok, what) {
  if (ok) passed++;
  else failed++;
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
}

const profile = fs.mkdtempSync(path.join(outDir, 'profile-'));
const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  headless: true,
  userDataDir: profile,
  args: ['--no-sandbox', '--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--ignore-gpu-blocklist',
         '--autoplay-policy=user-gesture-required'],
});
const console_ = [];
let exitCode = 1;
try {
  // A page of the phone's shape in `context` (the browser's profile, or a fresh one), its console kept.
  async function phonePage(context) {
    const page = await context.newPage();
    page.on('console', (m) => console_.push(`${m.type()}: ${m.text()}`));
    page.on('pageerror', (e) => console_.push(`pageerror: ${e.message}`));
    // Every vibration the page asks for.
    await page.evaluateOnNewDocument(() => {
      window.pinlockVibrations = [];
      navigator.vibrate = (pattern) => {
        window.pinlockVibrations.push(pattern);
        return true;
      };
      // Every text shared: the share sheet (a stand-in where the browser has none, as on a desktop's
      // headless Chromium) and the clipboard, each still handed on where the browser has it.
      window.pinlockShared = [];
      const sheet = navigator.share ? navigator.share.bind(navigator) : null;
      navigator.share = (data) => {
        window.pinlockShared.push({ to: 'sheet', text: data.text });
        return sheet ? sheet(data) : Promise.resolve();
      };
      if (navigator.clipboard && navigator.clipboard.writeText) {
        const write = navigator.clipboard.writeText.bind(navigator.clipboard);
        navigator.clipboard.writeText = (text) => {
          window.pinlockShared.push({ to: 'clipboard', text });
          return write(text).catch(() => {});
        };
      }
      // And every request for the storage to be kept.
      window.pinlockPersistAsked = 0;
      if (navigator.storage && navigator.storage.persist) {
        const persist = navigator.storage.persist.bind(navigator.storage);
        navigator.storage.persist = () => {
          window.pinlockPersistAsked++;
          return persist();
        };
      }
      // And every file the page hands to the downloads.
      window.pinlockDownloads = [];
      const makeAddress = URL.createObjectURL.bind(URL);
      URL.createObjectURL = (blob) => {
        window.pinlockDownloads.push(blob);
        return makeAddress(blob);
      };
    });
    await page.emulate({
      userAgent: 'Mozilla/5.0 (Linux; Android 14) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/156 Mobile Safari/537.36',
      viewport: { width: 390, height: 844, deviceScaleFactor: Number(process.env.PINLOCK_TEST_DPR || 3), isMobile: true, hasTouch: true },
    });
    return page;
  }
  let page = await phonePage(browser);

  const call = (name, ...args) => page.evaluate((n, a) => Module.ccall(n, 'number', a.map(() => 'number'), a), name, args);

  const touchable = [];
  async function openBoard(what) {
    const started = Date.now();
    await page.waitForFunction(
      () => typeof Module !== 'undefined' && Module.pinlockFrames && Module.pinlockFrames.frames > 0 &&
        Module.calledRun && Module.ccall('pinlock_level', 'number', [], []) > 0,
      { timeout: 90000, polling: 100 });
    const shownAt = await page.evaluate(() => Module.pinlockFrames.firstFrameAt);
    const touchableAt = await until(() => page.evaluate(() => Module.pinlockTouchableAt || 0), 30000);
    console.log(`${what}: first frame ${shownAt.toFixed(0)} ms, touchable ${touchableAt.toFixed(0)} ms after navigation ` +
      `(waited ${Date.now() - started} ms)`);
    touchable.push(touchableAt);
    return shownAt;
  }

  // Touches each pin the test player chooses, as a finger would, until the level ends.
  async function playLevel() {
    await call('pinlock_test_player_start');
    const deadline = Date.now() + 180000;
    let touches = 0;
    while (Date.now() < deadline) {
      if (await call('pinlock_test_level_ended')) break;
      if (await call('pinlock_test_touch_pending')) {
        const x = await call('pinlock_test_touch_x');
        const y = await call('pinlock_test_touch_y');
        const px = await call('pinlock_canvas_to_page_x', x, y);
        const py = await call('pinlock_canvas_to_page_y', x, y);
        const box = await (await page.$('#canvas')).boundingBox();
        await call('pinlock_test_touch_taken');
        await page.touchscreen.tap(box.x + px, box.y + py);
        touches++;
      }
      await new Promise((r) => setTimeout(r, 50));
    }
    return { level: await call('pinlock_test_level_ended'), won: (await call('pinlock_test_level_won')) === 1, touches };
  }

  const pause = (ms) => new Promise((r) => setTimeout(r, ms));
  // Waits up to `ms` for `test` to hold; its last answer.
  async function until(test, ms) {
    const deadline = Date.now() + ms;
    let value = await test();
    while (!value && Date.now() < deadline) {
      await pause(100);
      value = await test();
    }
    return value;
  }

  // Taps an interface button where the page shows it; false when it is not there to be pressed.
  async function tapButton(name) {
    const found = await page.evaluate((n) => Module.ccall('pinlock_test_find_button', 'number', ['string'], [n]), name);
    if (!found) return false;
    const x = await call('pinlock_test_found_x');
    const y = await call('pinlock_test_found_y');
    const px = await call('pinlock_canvas_to_page_x', x, y);
    const py = await call('pinlock_canvas_to_page_y', x, y);
    const box = await (await page.$('#canvas')).boundingBox();
    await page.touchscreen.tap(box.x + px, box.y + py);
    return true;
  }

  // Taps the coin video's button on the success panel, watches the video to its end and closes it.
  // A video the network had no fill for is asked for again after its five-second reload.
  async function watchCoinVideo() {
    for (let attempt = 0; attempt < 4; attempt++) {
      if (!(await until(() => tapButton('adCoins'), 5000))) return 'no coin video button';
      if (await until(async () => (await call('pinlock_test_ad_on_screen')) !== 0, 2000)) {
        if (!(await until(async () => (await call('pinlock_test_ad_on_screen')) === 2, 15000))) return 'the video never ended';
        if (!(await until(() => tapButton('adClose'), 3000))) return 'no close button after the video';
        return (await until(async () => (await call('pinlock_test_ad_on_screen')) === 0, 3000)) ? '' : 'the video stayed';
      }
      await pause(5500);
    }
    return 'no video was loaded';
  }

  const startup = [];
  const frames = [];
  await page.goto(url, { waitUntil: 'load' });
  startup.push(await openBoard('first visit'));
  const board = await page.screenshot({ path: path.join(outDir, 'level-1-board.png') });
  check((await call('pinlock_level')) === 1, 'a fresh browser starts at level 1');
  check(!(await successPanelShown(page, board)), 'the board screenshot shows no success panel');
  const coinsAtStart = await call('pinlock_coins');

  let level = 1;
  let coins = coinsAtStart;
  for (const round of [1, 2]) {
    const result = await playLevel();
    check(result.level === level && result.won, `level ${level} won by ${result.touches} touches`);
    const shot = path.join(outDir, `level-${level}-won.png`);
    // The panel slides in and the won coins fly across it: look again for a few seconds before failing.
    let shown = false;
    for (let attempt = 0; attempt < 20 && !shown; attempt++) {
      shown = await successPanelShown(page, await page.screenshot({ path: shot }));
      if (!shown) await new Promise((r) => setTimeout(r, 250));
    }
    check(shown, `level ${level}: the success panel is on the screenshot (${shot})`);
    const coinsAtWin = await call('pinlock_coins');
    check(coinsAtWin >= coins, `level ${level}: coins ${coins} -> ${coinsAtWin}`);
    if (round === 1) {
      // Share: the sheet where the page has one, else the clipboard; the same text either way.
      const shared = () => page.evaluate(() => window.pinlockShared);
      const reached = async (to) => (await shared()).find((s) => s.to === to);
      // Tapped again until it takes: the card's buttons wait for its slide in to end.
      const sheet = await until(async () => (await tapButton('shareWin')) && until(() => reached('sheet'), 600), 6000);
      check(sheet && sheet.text.startsWith('pinlock level 1 ') && sheet.text.split('\n').length >= 2,
        `Share hands the board to the share sheet: ${JSON.stringify(sheet && sheet.text)}`);
      await page.evaluate(() => { navigator.share = undefined; });
      const copied = await until(async () => (await tapButton('shareWin')) && until(() => reached('clipboard'), 600), 4000);
      check(copied && sheet && copied.text === sheet.text, 'without a share sheet the same text goes to the clipboard');
      check(await page.evaluate(() => window.pinlockVibrations.length > 0 &&
        JSON.stringify(window.pinlockVibrations[0]) === '[50]'), 'placing pins vibrates the phone (50 ms each)');
      // The win asks the browser to keep the save for good, and the settings say what it answered.
      const kept = await until(async () => (await call('pinlock_progress_durability')) !== 0 &&
        (await page.evaluate(() => window.pinlockPersistAsked)) > 0, 5000);
      const answer = await page.evaluate(() => navigator.storage.persisted());
      const shown = await call('pinlock_progress_durability');
      check(kept && shown === (answer ? 1 : 2),
        `the win asks for the save to be kept; the settings say ${shown === 1 ? 'kept' : 'may be cleared'}`);
      const watched = await watchCoinVideo();
      check(watched === '', `a coin video is watched to its end${watched ? `: ${watched}` : ''}`);
      const paid = await until(async () => (await call('pinlock_coins')) === coinsAtWin + adRewardCoins, 10000);
      check(paid, `the video pays ${adRewardCoins} coins (${coinsAtWin} -> ${await call('pinlock_coins')})`);
      const bannerShot = await page.screenshot({ path: path.join(outDir, 'banner.png') });
      check((await call('pinlock_test_banner_shown')) === 1 && (await bannerShown(page, bannerShot)),
        'the banner is on the screenshot');
    }
    const coinsWon = await call('pinlock_coins');
    check(await page.evaluate(() => Module.pinlockSave.flushes > 0 && !Module.pinlockSave.failed),
      'the save was copied to IndexedDB');
    frames.push(...(await page.evaluate(() => Module.pinlockFrames.work)));
    await page.reload({ waitUntil: 'load' });
    startup.push(await openBoard(`reload after level ${level}`));
    await page.screenshot({ path: path.join(outDir, `level-${level + 1}-after-reload.png`) });
    check((await call('pinlock_level')) === level + 1, `after the reload the board is level ${level + 1}`);
    check((await call('pinlock_coins')) === coinsWon, `after the reload the coins are still ${coinsWon}`);
    coins = coinsWon;
    level++;
  }

  // Hidden, the game's time stands still; shown again, it goes on from there.
  await setHidden(page, true);
  const hiddenAt = await call('pinlock_game_time');
  await pause(1500);
  check(Math.abs((await call('pinlock_game_time')) - hiddenAt) < 0.05, 'while the page is hidden the game stands still');
  await setHidden(page, false);
  const shownAt = Date.now();
  await pause(1000);
  const ran = (await call('pinlock_game_time')) - hiddenAt;
  check(ran > 0.3 && ran <= (Date.now() - shownAt) / 1000 + 0.1, `shown again it goes on without the time away (${ran.toFixed(2)} s)`);

  // The back gesture and Escape close the open panel; on the board they do nothing.
  const panel = () => call('pinlock_open_panel');
  const hud = 1;
  const settings = 6;
  for (const [how, back] of [['the back gesture', () => page.evaluate(() => history.back())],
                             ['Escape', () => page.keyboard.press('Escape')]]) {
    const opened = (await until(() => tapButton('settings'), 5000)) && (await until(async () => (await panel()) === settings, 3000));
    await pause(700);
    await page.screenshot({ path: path.join(outDir, 'settings.png') });
    await back();
    check(opened && (await until(async () => (await panel()) === hud, 3000)), `${how} closes the settings`);
    await pause(700);
  }
  const time = await call('pinlock_game_time');
  await page.evaluate(() => history.back());
  await pause(500);
  check((await panel()) === hud && (await call('pinlock_level')) === 3 && (await call('pinlock_game_time')) > time,
    'back on the board leaves the game as it was');

  // Installable: the manifest names its icons, and each is a picture of its size.
  const icons = await page.evaluate(async () => {
    const manifest = await (await fetch('manifest.webmanifest')).json();
    const sizes = [];
    for (const icon of manifest.icons) {
      const image = new Image();
      image.src = icon.src;
      await image.decode();
      sizes.push(`${icon.purpose} ${image.width}x${image.height}=${icon.sizes}`);
    }
    return { display: manifest.display, sizes };
  });
  check(icons.display === 'standalone' && icons.sizes.length === 3 &&
    icons.sizes.every((s) => s.split('=')[0].split(' ')[1] === s.split('=')[1]) &&
    icons.sizes.some((s) => s.startsWith('maskable')), `the manifest and its icons: ${icons.sizes.join(', ')}`);

  // Every shape of screen: the game, and no black bars around it.
  for (const [width, height] of [[390, 844], [360, 640], [768, 1024], [844, 390]]) {
    await page.setViewport({ width, height, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
    await pause(700);
    const shot = await page.screenshot({ path: path.join(outDir, `shape-${width}x${height}.png`) });
    check(!(await blackEdges(page, shot)), `${width}x${height}: the screen's edges show the game, not black bars`);
  }
  await page.setViewport({ width: 390, height: 844, deviceScaleFactor: Number(process.env.PINLOCK_TEST_DPR || 3), isMobile: true, hasTouch: true });
  // A notch and a home bar, as a phone's safe-area insets give them: the game keeps clear of both.
  await page.evaluate(() => {
    document.getElementById('safe-area').style.padding = '47px 0px 34px 0px';
    window.dispatchEvent(new Event('resize'));
  });
  await pause(500);
  const notched = await page.screenshot({ path: path.join(outDir, 'shape-390x844-notch.png') });
  const canvasTop = await call('pinlock_canvas_to_page_y', 360, 0);
  const canvasBottom = await call('pinlock_canvas_to_page_y', 360, 1280);
  check(canvasTop >= 47 - 0.5 && canvasBottom <= 844 - 34 + 0.5 && !(await blackEdges(page, notched)),
    `with a notch and a home bar the game lies between them (${canvasTop.toFixed(0)} to ${canvasBottom.toFixed(0)} px)`);
  await page.evaluate(() => {
    document.getElementById('safe-area').style.padding = '';
    window.dispatchEvent(new Event('resize'));
  });

  // Offline: once the service worker has the build, a reload without network starts, keeps the
  // progress and plays.
  check(await page.evaluate(() => Promise.race([navigator.serviceWorker.ready.then(() => true),
    new Promise((r) => setTimeout(() => r(false), 30000))])), 'the service worker has taken the build');
  const coinsOnline = await call('pinlock_coins');
  await page.setOfflineMode(true);
  await page.reload({ waitUntil: 'load' });
  startup.push(await openBoard('offline reload'));
  check((await call('pinlock_level')) === 3 && (await call('pinlock_coins')) === coinsOnline,
    `offline, the game starts at level 3 with ${coinsOnline} coins`);
  const offline = await playLevel();
  check(offline.level === 3 && offline.won, `offline, level 3 is won by ${offline.touches} touches`);
  await page.setOfflineMode(false);

  // Progress carried to another browser: "Back up progress" downloads one file, and a fresh profile
  // restores it through the file picker, after refusing a copy that was changed, and keeps it.
  await page.reload({ waitUntil: 'load' });
  startup.push(await openBoard('reload before the backup'));
  const levelBacked = await call('pinlock_level');
  const coinsBacked = await call('pinlock_coins');
  const panelIs = (type) => until(async () => (await call('pinlock_open_panel')) === type, 3000);
  const backedUp = (await until(() => tapButton('settings'), 5000)) && (await panelIs(6)) &&
    (await until(() => tapButton('backUpProgress'), 3000)) &&
    (await until(() => page.evaluate(() => window.pinlockDownloads.length > 0), 5000));
  const backupText = backedUp ? await page.evaluate(() => window.pinlockDownloads.at(-1).text()) : '{}';
  await page.screenshot({ path: path.join(outDir, 'settings-backed-up.png') });
  const backupRows = JSON.parse(backupText).rows || [];
  check(backedUp && backupRows.length > 0, `"Back up progress" downloads the save's ${backupRows.length} rows at level ${levelBacked}`);
  const backupFile = path.join(outDir, 'backup.json');
  fs.writeFileSync(backupFile, backupText);
  const changedFile = path.join(outDir, 'backup-changed.json');
  fs.writeFileSync(changedFile, backupText.replace(/"type": (\d)/, (_, t) => `"type": ${t === '1' ? 2 : 1}`));

  const freshProfile = await browser.createBrowserContext();
  page = await phonePage(freshProfile);
  await page.goto(url, { waitUntil: 'load' });
  startup.push(await openBoard('fresh profile'));
  check((await call('pinlock_level')) === 1, 'a fresh profile starts at level 1');
  const coinsFresh = await call('pinlock_coins');
  async function restore(file) {
    if (!(await until(() => tapButton('settings'), 5000)) || !(await panelIs(6))) return false;
    const [chooser] = await Promise.all([page.waitForFileChooser({ timeout: 8000 }),
      until(() => tapButton('restoreProgress'), 3000)]);
    await chooser.accept([file]);
    return true;
  }
  const triedChanged = await restore(changedFile);
  await pause(1500);
  await page.screenshot({ path: path.join(outDir, 'restore-refused.png') });
  check(triedChanged && (await call('pinlock_level')) === 1 && (await call('pinlock_coins')) === coinsFresh &&
    (await call('pinlock_open_panel')) === 6, 'a backup changed after it was made is refused and nothing changes');
  await page.keyboard.press('Escape');
  await panelIs(1);
  await pause(700);  // the settings slide away
  const restored = (await restore(backupFile)) &&
    (await until(async () => (await call('pinlock_level')) === levelBacked && (await call('pinlock_coins')) === coinsBacked, 15000));
  await page.screenshot({ path: path.join(outDir, 'restored.png') });
  check(restored, `the fresh profile restores the backup: level ${await call('pinlock_level')}, ${await call('pinlock_coins')} coins`);
  await until(() => page.evaluate(() => Module.pinlockSave.flushes > 0 && Module.pinlockSave.idle()), 5000);
  frames.push(...(await page.evaluate(() => Module.pinlockFrames.work)));
  await page.reload({ waitUntil: 'load' });
  startup.push(await openBoard('reload after the restore'));
  check((await call('pinlock_level')) === levelBacked && (await call('pinlock_coins')) === coinsBacked,
    'after a reload the restored progress is still there');

  frames.push(...(await page.evaluate(() => Module.pinlockFrames.work)));
  frames.sort((a, b) => a - b);
  const at = (q) => frames[Math.min(frames.length - 1, Math.floor(q * frames.length))];
  console.log(`figures: frames ${frames.length}, frame work median ${at(0.5).toFixed(2)} ms, p95 ${at(0.95).toFixed(2)} ms, ` +
    `max ${frames[frames.length - 1].toFixed(2)} ms; first frame after navigation ${startup.map((s) => s.toFixed(0)).join(', ')} ms, ` +
    `touchable ${touchable.map((s) => s.toFixed(0)).join(', ')} ms`);
  // The download a first visit makes, as the files are served compressed.
  const download = ['index.html', 'pinlock.js', 'pinlock.wasm', 'pinlock.data', 'manifest.webmanifest', 'sw.js',
    'icon-192.png', 'icon-512.png', 'icon-maskable-512.png'].map((f) => {
    const gz = path.join(buildDir, f + '.gz');
    return [f, fs.statSync(fs.existsSync(gz) ? gz : path.join(buildDir, f)).size];
  });
  console.log(`figures: download gzip ${download.map(([f, n]) => `${f} ${(n / 1024).toFixed(0)} KB`).join(', ')}; ` +
    `total ${(download.reduce((a, [, n]) => a + n, 0) / 1048576).toFixed(2)} MB`);
  exitCode = failed === 0 ? 0 : 1;
} catch (e) {
  failed++;
  console.log(`FAIL ${e.message}`);
} finally {
  fs.writeFileSync(path.join(outDir, 'console.log'), console_.join('\n') + '\n');
  await browser.close();
  server.close();
  fs.rmSync(profile, { recursive: true, force: true });
}
const errors = console_.filter((line) => line.startsWith('error: ') || line.startsWith('pageerror: '));
check(errors.length === 0, `no error in the page's console${errors.length ? `:\n  ${errors.join('\n  ')}` : ''}`);
console.log(`browser console: ${path.join(outDir, 'console.log')}`);
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? exitCode : 1);

// Black along any edge of the screen: a letterbox's bars.
async function blackEdges(page, png) {
  return page.evaluate(async (data) => {
    const image = new Image();
    image.src = 'data:image/png;base64,' + data;
    await image.decode();
    const canvas = document.createElement('canvas');
    canvas.width = image.width;
    canvas.height = image.height;
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    const w = image.width;
    const h = image.height;
    const points = [];
    for (let i = 1; i < 10; i++) points.push([Math.floor((w * i) / 10), 1], [Math.floor((w * i) / 10), h - 2],
      [1, Math.floor((h * i) / 10)], [w - 2, Math.floor((h * i) / 10)]);
    return points.some(([x, y]) => {
      const [r, g, b] = context.getImageData(x, y, 1, 1).data;
      return r + g + b < 12;
    });
  }, png.toString('base64'));
}

// Hides or shows the page as a phone does when another app comes to the front.
async function setHidden(page, hidden) {
  await page.evaluate((h) => {
    Object.defineProperty(document, 'visibilityState', { value: h ? 'hidden' : 'visible', configurable: true });
    Object.defineProperty(document, 'hidden', { value: h, configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

// The banner's strip along the bottom of the canvas, in its paper colour behind its words.
async function bannerShown(page, png) {
  return page.evaluate(async (data) => {
    const image = new Image();
    image.src = 'data:image/png;base64,' + data;
    await image.decode();
    const canvas = document.createElement('canvas');
    canvas.width = image.width;
    canvas.height = image.height;
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    const box = document.getElementById('canvas').getBoundingClientRect();
    let paper = 0;
    let samples = 0;
    for (let x = 20; x <= 700; x += 20) {
      const px = Module.ccall('pinlock_canvas_to_page_x', 'number', ['number', 'number'], [x, 1272]);
      const py = Module.ccall('pinlock_canvas_to_page_y', 'number', ['number', 'number'], [x, 1272]);
      const [r, g, b] = context.getImageData(Math.round((box.x + px) * devicePixelRatio),
        Math.round((box.y + py) * devicePixelRatio), 1, 1).data;
      samples++;
      if (Math.abs(r - 0xf7) < 12 && Math.abs(g - 0xf2) < 12 && Math.abs(b - 0xe7) < 12) paper++;
    }
    return paper >= samples * 0.8;
  }, png.toString('base64'));
}

// The success panel's white card lies across the middle of the screen, between the level's name and
// the next-level button; on the board the same band is the background. Sampled on the screenshot.
async function successPanelShown(page, png) {
  return page.evaluate(async (data) => {
    const image = new Image();
    image.src = 'data:image/png;base64,' + data;
    await image.decode();
    const canvas = document.createElement('canvas');
    canvas.width = image.width;
    canvas.height = image.height;
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    const box = document.getElementById('canvas').getBoundingClientRect();
    let white = 0;
    let samples = 0;
    // A row of the card between the level line and the reward, where nothing but the card is drawn.
    for (let x = 150; x <= 570; x += 30) {
      const px = Module.ccall('pinlock_canvas_to_page_x', 'number', ['number', 'number'], [x, 545]);
      const py = Module.ccall('pinlock_canvas_to_page_y', 'number', ['number', 'number'], [x, 545]);
      const [r, g, b] = context.getImageData(Math.round((box.x + px) * devicePixelRatio),
        Math.round((box.y + py) * devicePixelRatio), 1, 1).data;
      samples++;
      if (r > 235 && g > 235 && b > 235) white++;
    }
    return white >= samples * 0.9;
  }, png.toString('base64'));
}
