// Plays the browser build the way a screen reader does: only through the page's accessibility tree. Finds
// the offered pins as buttons named by colour and symbol, plays the guided first level by those names,
// reads the board after two lines, hears the scored line, the win and the coins in the live region,
// opens the next level from the success dialog's button, places and takes back a pin by the keyboard
// while the list follows, switches the music off in the settings dialog
// and closes it, and checks that the canvas itself is hidden from readers. Writes the tree after two lines to OUT_DIR/accessibility-tree.json.
// Usage: node screen_reader.mjs BUILD_DIR OUT_DIR   (the system's chromium, or $CHROMIUM)
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

const [buildDir, outDir] = process.argv.slice(2);
if (!buildDir || !outDir) {
  console.error('usage: node screen_reader.mjs BUILD_DIR OUT_DIR');
  process.exit(2);
}
fs.mkdirSync(outDir, { recursive: true });
const data = (file) => JSON.parse(fs.readFileSync(new URL(`../../data/${file}`, import.meta.url), 'utf8'));
const design = data('design.json');
const eng = data('lang/eng.json');
// A pin's accessible name in English, from the designer data and the translations the game reads.
const pinName = (id) => {
  const kind = design.pins.kinds.find((k) => k.id === id);
  return eng['a11y.pin'].replace('{colour}', eng[`a11y.colour.${kind.name}`])
    .replace('{symbol}', eng[`a11y.symbol.${kind.symbol}`]);
};

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.webmanifest': 'application/manifest+json', '.png': 'image/png' };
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

let passed = 0;
let failed = 0;
function check(ok, what) {
  if (ok) passed++;
  else failed++;
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
}
const pause = (ms) => new Promise((r) => setTimeout(r, ms));

// What a node says: its name, or the text inside it (a list item's words).
function words(node) {
  if (node.name) return node.name;
  return (node.children || []).filter((c) => c.role === 'StaticText').map((c) => c.name).join(' ');
}

// Every node of the tree, depth first.
function nodes(tree, out = []) {
  if (!tree) return out;
  out.push(tree);
  for (const child of tree.children || []) nodes(child, out);
  return out;
}

const profile = fs.mkdtempSync(path.join(outDir, 'profile-'));
const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  headless: true,
  userDataDir: profile,
  args: ['--no-sandbox', '--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--ignore-gpu-blocklist'],
});
const console_ = [];
try {
  const page = await browser.newPage();
  page.on('console', (m) => console_.push(`${m.type()}: ${m.text()}`));
  page.on('pageerror', (e) => console_.push(`pageerror: ${e.message}`));
  await page.setViewport({ width: 390, height: 844 });
  await page.goto(`http://127.0.0.1:${server.address().port}/`);

  const tree = () => page.accessibility.snapshot({ interestingOnly: false });
  // Waits up to `ms` for `test` on the tree to hold; its last answer.
  async function until(test, ms) {
    const deadline = Date.now() + ms;
    let value = await test(await tree());
    while (!value && Date.now() < deadline) {
      await pause(100);
      value = await test(await tree());
    }
    return value;
  }
  const button = (name) => (t) => nodes(t).find((n) => n.role === 'button' && n.name === name);
  const pinGroup = (t) => nodes(t).find((n) => n.role === 'group' && n.name === eng['a11y.pins'] &&
    (n.children || []).length > 0);
  // Activates the button of that accessible name as a reader does: by its click, wherever it is drawn.
  async function press(name, ms = 20000) {
    if (!(await until(button(name), ms))) throw new Error(`no button "${name}" in the accessibility tree`);
    const handle = await page.$(`::-p-aria([name="${name}"][role="button"])`);
    await handle.evaluate((b) => b.click());
    await pause(400);
  }
  const live = () => page.evaluate(() => [...document.querySelectorAll('[aria-live] p')].map((p) => p.textContent));

  const pins = await until(pinGroup, 90000);
  check(!!pins, `the offered pins are a group of buttons: ${pins ? pins.children.map((c) => `"${c.name}"`).join(', ') : 'none'}`);
  if (!pins) throw new Error('the page has no mirror of the board');
  check(!nodes(await tree()).some((n) => n.role === 'canvas' || n.role === 'image'), 'the canvas is hidden from readers');
  const hud = ['Statistics', 'Settings', 'Shop'];
  check(!!(await until((t) => hud.every((name) => button(name)(t)), 5000)), `the HUD's buttons are named ${hud.join(', ')}`);

  // The guided level, line by line, by the pins' names.
  const [first, second] = design.tutorial.attempts;
  const guided = eng['a11y.guided'].replace('{pin}', pinName(first[0]));
  check(!!(await until(async () => (await live()).includes(guided), 10000)), `the guided level says "${guided}"`);
  for (const id of first) await press(pinName(id));
  const scored = await until((t) => nodes(t).map(words).find((w) => w.startsWith('line 1: ') &&
    /right place|elsewhere|not in the code/.test(w)), 10000);
  check(!!scored, `the first line reads as its pins and marks: "${scored || ''}"`);
  check(!!scored && (await live()).includes(scored), 'the scored line is announced');
  for (const id of second) await press(pinName(id));

  const success = await until((t) => nodes(t).find((n) => n.role === 'dialog' && n.name === eng['success.title']), 20000);
  const afterTwo = await tree();
  fs.writeFileSync(path.join(outDir, 'accessibility-tree.json'), JSON.stringify(afterTwo, null, 2) + '\n');
  const lines = nodes(afterTwo).filter((n) => n.role === 'listitem').map(words);
  console.log(`the board after two lines:\n  ${lines.join('\n  ')}`);
  check(lines.length === 2 && lines[1].startsWith('line 2: '), 'the board lists both lines');
  check(!!success, 'the win opens the success panel as a dialog');
  const said = await live();
  console.log(`announced:\n  ${said.join('\n  ')}`);
  check(said.some((s) => s.startsWith(eng['success.title'])), 'the win is announced');
  check(said.some((s) => /^\d+ coins gained$/.test(s)), 'the coins gained are announced');
  const inDialog = await until((t) => {
    const dialog = nodes(t).find((n) => n.role === 'dialog' && n.name === eng['success.title']);
    return dialog && nodes(dialog).some((n) => n.role === 'button' && n.name === eng['success.next']);
  }, 20000);
  check(!!inDialog, `the dialog holds its "${eng['success.next']}" button`);
  await press(eng['success.next']);
  const next = await until((t) => !nodes(t).some((n) => n.role === 'dialog') && pinGroup(t), 20000);
  check(!!next && (await page.evaluate(() => Module.ccall('pinlock_level', 'number', [], []))) === 2,
    'the next level opens from the dialog\'s button, with its pins offered');

  // The keyboard plays in the page too, and the list follows: 1 places the first offered pin, Backspace
  // takes it back once it rests.
  const firstPin = (await until(pinGroup, 5000)).children[0].name;
  await page.keyboard.press('1');
  const placed = await until((t) => nodes(t).map(words).find((w) => w.startsWith(`line 1: ${firstPin};`)), 5000);
  check(!!placed, `the 1 key places the first offered pin: "${placed || ''}"`);
  await pause(1500);
  await page.keyboard.press('Backspace');
  const back = await until((t) => nodes(t).map(words).find((w) => w.startsWith(`line 1: ${eng['a11y.empty']};`)), 5000);
  check(!!back, 'Backspace takes it back');

  // The settings as a dialog, its switches saying their state.
  await press(eng['hud.settings']);
  const music = await until((t) => {
    const dialog = nodes(t).find((n) => n.role === 'dialog' && n.name === eng['settings.title']);
    return dialog && nodes(dialog).find((n) => n.name === eng['settings.music'] && n.pressed !== undefined);
  }, 20000);
  check(!!music && music.pressed === true, `the settings' music switch says it is on (${music ? music.pressed : 'none'})`);
  await press(eng['settings.music']);
  const off = await until((t) => nodes(t).find((n) => n.name === eng['settings.music'] && n.pressed === false), 5000);
  check(!!off, 'pressing it turns it off, and it says so');
  await press(eng['settings.close']);
  check(!!(await until((t) => !nodes(t).some((n) => n.role === 'dialog' && !n.hidden && n.name), 10000)),
    'the dialog\'s close button closes it');
} catch (e) {
  failed++;
  console.log(`FAIL ${e.message}`);
} finally {
  fs.writeFileSync(path.join(outDir, 'console-screen-reader.log'), console_.join('\n') + '\n');
  await browser.close();
  server.close();
  fs.rmSync(profile, { recursive: true, force: true });
}
const errors = console_.filter((line) => line.startsWith('error: ') || line.startsWith('pageerror: '));
check(errors.length === 0, `no error in the page's console${errors.length ? `:\n  ${errors.join('\n  ')}` : ''}`);
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
