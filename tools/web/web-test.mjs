// Plays the browser build in Debian's headless Chromium, as a player would: the map draws, a
// level is opened, steered and failed, and the road leads back to the map, every press made
// with the mouse (or a finger) at the control's drawn place; a reload keeps what was saved.
// Usage: node web-test.mjs http://127.0.0.1:PORT/vimmo.html SHOTS_DIR
import fs from 'node:fs';
import path from 'node:path';
import os from 'node:os';
import puppeteer from 'puppeteer-core';

const [pageUrl, shotsDir] = process.argv.slice(2);
if (!pageUrl || !shotsDir) {
  console.error('usage: node web-test.mjs PAGE_URL SHOTS_DIR');
  process.exit(2);
}
fs.mkdirSync(shotsDir, { recursive: true });

const results = [];
let failed = 0;
function check(ok, what) {
  results.push(`${ok ? 'ok' : 'FAILED'}: ${what}`);
  console.log(`${ok ? '  ok' : '  FAILED'}: ${what}`);
  if (!ok) failed++;
  return ok;
}

const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'vimmo-web-test-'));
const browser = await puppeteer.launch({
  executablePath: '/usr/bin/chromium',
  headless: true,
  dumpio: process.env.VIMMO_WEB_TEST_DUMPIO === '1',
  userDataDir: profile,
  args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
         '--autoplay-policy=no-user-gesture-required', '--window-size=960,540'],
});

const viewport = { width: 960, height: 540 };
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

async function openPage() {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  page.on('console', (m) => {
    const text = m.text();
    if (/^vimmo|error|warning/i.test(text)) console.log(`    page: ${text}`);
  });
  page.on('pageerror', (e) => console.log(`    page error: ${e.message}`));
  page.on('error', (e) => console.log(`    page crashed: ${e.message}`));
  page.on('framenavigated', (f) => { if (f === page.mainFrame()) console.log(`    page at ${f.url()}`); });
  return page;
}

async function waitFor(page, fn, arg, timeoutMs, what) {
  try {
    await page.waitForFunction(fn, { timeout: timeoutMs, polling: 100 }, arg);
    return true;
  } catch (e) {
    const status = await page.evaluate(() => (window.vimmo && window.Module && Module.calledRun ? vimmo.status() : null))
      .catch(() => null);
    console.log(`    timed out waiting for ${what}; status: ${JSON.stringify(status && { scene: status.scene, exit: status.exit })}`);
    return false;
  }
}

const running = () => window.vimmo && window.Module && Module.calledRun && vimmo.status() !== null;
const inScene = (name) => window.vimmo && window.Module && Module.calledRun && vimmo.status() !== null &&
  vimmo.status().scene === name;
const visible = (name) => window.vimmo && window.Module && Module.calledRun && vimmo.locate(name) !== null;

async function locate(page, name) {
  return page.evaluate((n) => vimmo.locate(n), name);
}

/// A press with the mouse at the middle of the control's drawn box, through the page's input.
async function press(page, name, how = 'mouse') {
  const box = await locate(page, name);
  if (!box) return false;
  const x = box.x + box.w / 2, y = box.y + box.h / 2;
  if (how === 'touch') {
    await page.touchscreen.touchStart(x, y);
    await sleep(80);
    await page.touchscreen.touchEnd();
  } else {
    await page.mouse.move(x, y);
    await page.mouse.down();
    await sleep(80);  // a few frames between down and up, as a finger gives
    await page.mouse.up();
  }
  return true;
}

/// A screenshot that shows a picture: many colours, not one flat fill.
async function shot(page, file) {
  const png = await page.screenshot({ path: file });
  const colours = await page.evaluate(async (b64) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + b64;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = 96; c.height = 54;
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0, c.width, c.height);
    const px = g.getImageData(0, 0, c.width, c.height).data;
    const seen = new Set();
    for (let i = 0; i < px.length; i += 4) seen.add(((px[i] >> 4) << 8) | ((px[i + 1] >> 4) << 4) | (px[i + 2] >> 4));
    return seen.size;
  }, Buffer.from(png).toString('base64'));
  return colours;
}

async function framesPerSecond(page) {
  return page.evaluate(() => new Promise((resolve) => {
    let frames = 0;
    const start = performance.now();
    const tick = () => {
      frames++;
      if (performance.now() - start < 2000) requestAnimationFrame(tick);
      else resolve(frames / ((performance.now() - start) / 1000));
    };
    requestAnimationFrame(tick);
  }));
}

try {
  // 1. The page loads and draws the map.
  let page = await openPage();
  await page.goto(`${pageUrl}?seed=3`);
  check(await waitFor(page, inScene, 'LevelMap', 120000, 'the map'), 'the page loads into the level map');
  check(await waitFor(page, visible, 'LevelSlot1', 30000, 'slot 1'), 'slot 1 is drawn where the pointer reaches it');
  await sleep(1000);
  const mapColours = await shot(page, path.join(shotsDir, 'map.png'));
  check(mapColours >= 12, `the map screenshot shows a picture (${mapColours} colours)`);
  console.log(`    page frame rate on the map: ${(await framesPerSecond(page)).toFixed(1)} fps`);

  // 2. The road: slot 1, PLAY, steer the hole, the level runs out, skip the revive, the
  //    finishing scene, no thanks to the multiplied coins, back to the map.
  check(await press(page, 'LevelSlot1'), 'a click on slot 1');
  check(await waitFor(page, visible, 'StartButton', 60000, 'PLAY'), 'the level opens with its PLAY button');
  await sleep(500);
  check(await press(page, 'StartButton'), 'a click on PLAY');
  // Steer with the mouse held down: a widening square, as a finger would drag.
  const cx = viewport.width / 2, cy = viewport.height / 2;
  await page.mouse.move(cx, cy);
  await page.mouse.down();
  let levelShot = false;
  for (let leg = 0; leg < 12; leg++) {
    const reach = 60 + leg * 14;
    const dir = [[0, -1], [1, 0], [0, 1], [-1, 0]][leg % 4];
    for (let step = 0; step < 10; step++) {
      await page.mouse.move(cx + dir[0] * reach, cy + dir[1] * reach, { steps: 2 });
      await sleep(250);
    }
    if (leg === 3 && !levelShot) {
      const levelColours = await shot(page, path.join(shotsDir, 'level.png'));
      check(levelColours >= 12, `the level screenshot shows a picture (${levelColours} colours)`);
      levelShot = true;
    }
  }
  await page.mouse.move(cx, cy, { steps: 2 });
  await page.mouse.up();

  // Each button is pressed when the pointer reaches it; one still there 2 s after a press is
  // pressed again, as a player taps again at a button that did not answer.
  const road = ['ReviveSkipButton', 'FinishButton', 'NoThanksButton', 'MapButton'];
  const presses = Object.fromEntries(road.map((n) => [n, 0]));
  let next = 0, lastPress = 0, lastNote = '';
  const roadEnd = Date.now() + 240000;
  while (Date.now() < roadEnd) {
    const status = await page.evaluate(() => vimmo.status());
    if (status.scene === 'LevelMap' && presses.MapButton > 0) break;
    const note = `${status.scene}, waiting for ${road[next] || 'the map'} (reachable: ${status.buttons.join(' ')})`;
    if (note !== lastNote) console.log(`    ${note}`);
    lastNote = note;
    // A later button of the road showing means the earlier one did its work.
    for (let i = road.length - 1; i > next; i--) if (status.buttons.includes(road[i]) && presses[road[i - 1]] > 0) { next = i; break; }
    const name = road[next];
    if (name && status.buttons.includes(name) && (presses[name] === 0 || Date.now() - lastPress > 2000)) {
      if (await press(page, name)) {
        presses[name]++;
        lastPress = Date.now();
      }
    }
    await sleep(250);
  }
  check(road.every((n) => presses[n] > 0), `the failed level's buttons were pressed in order (${JSON.stringify(presses)})`);
  check(await waitFor(page, inScene, 'LevelMap', 30000, 'the map again'), 'the road ends on the map');

  const before = await page.evaluate(() => vimmo.status().writes);
  const coins = before['VimmoHole-crncy'];
  check(coins && coins.value > 0, `the level paid coins (${coins ? coins.value : 'none'})`);
  check(before['VimmoHoleALFM'] && before['VimmoHoleALFM'].value === 1, 'one level opened from the map is counted');
  check(!before['VimmoHoleTAL'], 'a failed level does not advance the progression');
  check(await waitFor(page, () => vimmo.savesIdle() && vimmo.saves.synced > 0, null, 30000, 'the saves to be stored'),
        'the saves are stored in the browser');

  // 3. A reload keeps the progression and the coins; a finger's tap opens the level.
  await page.close();
  viewport.hasTouch = true;
  page = await openPage();
  await page.goto(`${pageUrl}?seed=3`);
  check(await waitFor(page, inScene, 'LevelMap', 120000, 'the map after the reload'), 'the reloaded page opens on the map');
  const kept = [];
  for (const [key, w] of Object.entries(before)) {
    const now = await page.evaluate((k, t) => vimmo.pref(k, t), key, w.type);
    if (now !== w.value) kept.push(`${key}: ${JSON.stringify(w.value)} became ${JSON.stringify(now)}`);
  }
  check(Object.keys(before).length > 0 && kept.length === 0,
        `every preference written before the reload reads back the same (${Object.keys(before).length} keys${kept.length ? '; ' + kept.join('; ') : ''})`);
  check(await waitFor(page, visible, 'LevelSlot1', 30000, 'slot 1'), 'slot 1 is drawn after the reload');
  await sleep(500);
  check(await press(page, 'LevelSlot1', 'touch'), 'a tap on slot 1');
  check(await waitFor(page, visible, 'StartButton', 60000, 'PLAY after a tap'), 'a finger\'s tap opens the level');
  await page.close();

  // 4. The query string drives the page: a level, a seed and a script; a bad option is named.
  page = await openPage();
  await page.goto(`${pageUrl}?level=2&seed=2&script=web-test/start-level.json`);
  check(await waitFor(page, () => window.vimmo && vimmo.exitCode !== null, null, 120000, 'the script to end'),
        'a script from the query string runs to its end');
  const scripted = await page.evaluate(() => ({ exit: vimmo.exitCode, scene: vimmo.status().scene }));
  check(scripted.exit === 0 && scripted.scene === 'Level2', `it played level 2 and ended well (${JSON.stringify(scripted)})`);
  await page.close();

  page = await openPage();
  await page.goto(`${pageUrl}?level=99`);
  check(await waitFor(page, () => window.vimmo && vimmo.exitCode !== null, null, 120000, 'the refusal'), 'a bad option ends the start');
  const refusal = await page.evaluate(() => ({ exit: vimmo.exitCode, text: document.getElementById('status').textContent }));
  check(refusal.exit === 2 && refusal.text.includes('--level 99'), `the page names what is wrong (${JSON.stringify(refusal)})`);
  await page.close();
} catch (e) {
  check(false, `the run went through without an exception (${e.stack || e})`);
} finally {
  await browser.close();
  fs.rmSync(profile, { recursive: true, force: true });
}

const passed = results.length - failed;
console.log(`web-test: ${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
