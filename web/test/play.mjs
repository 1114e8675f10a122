// Plays the browser build in headless Chromium at a phone's size, by touch: wins level 1, checks the
// success panel, reloads and finds level 2 and the coins kept; then the same once more for level 2.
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

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream' };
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
  const page = await browser.newPage();
  page.on('console', (m) => console_.push(`${m.type()}: ${m.text()}`));
  page.on('pageerror', (e) => console_.push(`pageerror: ${e.message}`));
  await page.emulate({
    userAgent: 'Mozilla/5.0 (Linux; Android 14) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/156 Mobile Safari/537.36',
    viewport: { width: 390, height: 844, deviceScaleFactor: Number(process.env.PINLOCK_TEST_DPR || 3), isMobile: true, hasTouch: true },
  });

  const call = (name, ...args) => page.evaluate((n, a) => Module.ccall(n, 'number', a.map(() => 'number'), a), name, args);

  async function openBoard(what) {
    const started = Date.now();
    await page.waitForFunction(
      () => typeof Module !== 'undefined' && Module.pinlockFrames && Module.pinlockFrames.frames > 0 &&
        Module.calledRun && Module.ccall('pinlock_level', 'number', [], []) > 0,
      { timeout: 90000, polling: 100 });
    const shownAt = await page.evaluate(() => Module.pinlockFrames.firstFrameAt);
    console.log(`${what}: first frame ${shownAt.toFixed(0)} ms after navigation (waited ${Date.now() - started} ms)`);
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
    const coinsWon = await call('pinlock_coins');
    check(coinsWon >= coins, `level ${level}: coins ${coins} -> ${coinsWon}`);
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

  frames.push(...(await page.evaluate(() => Module.pinlockFrames.work)));
  frames.sort((a, b) => a - b);
  const at = (q) => frames[Math.min(frames.length - 1, Math.floor(q * frames.length))];
  console.log(`figures: frames ${frames.length}, frame work median ${at(0.5).toFixed(2)} ms, p95 ${at(0.95).toFixed(2)} ms, ` +
    `max ${frames[frames.length - 1].toFixed(2)} ms; first frame after navigation ${startup.map((s) => s.toFixed(0)).join(', ')} ms`);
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
console.log(`browser console: ${path.join(outDir, 'console.log')}`);
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? exitCode : 1);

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
