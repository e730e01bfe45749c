#!/usr/bin/env node
// Plays the browser build in headless Chromium through the DevTools protocol (no packages
// beyond node itself): the bot plays a level, a picture of play is taken and looked at, and
// a second start with the same browser profile must find the saved game.
// Usage: node scripts/web-check.js URL OUTDIR   (scripts/web-check.sh serves build/web first)
"use strict";
const { spawn } = require("child_process");
const crypto = require("crypto");
const fs = require("fs");
const http = require("http");
const path = require("path");
const zlib = require("zlib");

const baseUrl = process.argv[2];
const outDir = process.argv[3] || "build/web-check";
const level = process.env.VB_WEB_CHECK_LEVEL || "1-1";
const playTimeout = Number(process.env.VB_WEB_CHECK_TIMEOUT || 420) * 1000;
const chromium = process.env.CHROMIUM || "chromium";
const verbose = !!process.env.VB_WEB_CHECK_VERBOSE;

// Every Chromium started, so none outlives the check however it ends.
const browsers = new Set();
process.on("exit", () => { for (const p of browsers) { try { process.kill(-p.pid, "SIGKILL"); } catch (e) { /* gone */ } } });
for (const sig of ["SIGINT", "SIGTERM"]) process.on(sig, () => process.exit(1));

function sleep(ms) { return new Promise((r) => setTimeout(r, ms)); }
function fail(msg) { console.error("web-check: FAILED: " + msg); process.exitCode = 1; throw new Error(msg); }

// ---- A small WebSocket client (text frames only), enough for the DevTools protocol.
function connect(wsUrl) {
  return new Promise((resolve, reject) => {
    const u = new URL(wsUrl);
    const key = crypto.randomBytes(16).toString("base64");
    const req = http.request({ host: u.hostname, port: u.port, path: u.pathname, headers: {
      Connection: "Upgrade", Upgrade: "websocket", "Sec-WebSocket-Version": "13", "Sec-WebSocket-Key": key } });
    req.on("error", reject);
    req.on("upgrade", (res, socket) => {
      let buf = Buffer.alloc(0);
      const listeners = [];
      const pieces = [];
      socket.on("data", (d) => {
        buf = Buffer.concat([buf, d]);
        for (;;) {
          if (buf.length < 2) return;
          const fin = (buf[0] & 0x80) !== 0, op = buf[0] & 0x0f;
          let len = buf[1] & 0x7f, at = 2;
          if (len === 126) { if (buf.length < 4) return; len = buf.readUInt16BE(2); at = 4; }
          else if (len === 127) { if (buf.length < 10) return; len = Number(buf.readBigUInt64BE(2)); at = 10; }
          if (buf.length < at + len) return;
          const payload = buf.subarray(at, at + len);
          buf = buf.subarray(at + len);
          if (op === 1 || op === 0) {
            pieces.push(payload);
            if (fin) { const text = Buffer.concat(pieces).toString("utf8"); pieces.length = 0; listeners.forEach((l) => l(text)); }
          }
        }
      });
      const send = (text) => {
        const data = Buffer.from(text, "utf8");
        const mask = crypto.randomBytes(4);
        let head;
        if (data.length < 126) { head = Buffer.from([0x81, 0x80 | data.length]); }
        else if (data.length < 65536) { head = Buffer.alloc(4); head[0] = 0x81; head[1] = 0xfe; head.writeUInt16BE(data.length, 2); }
        else { head = Buffer.alloc(10); head[0] = 0x81; head[1] = 0xff; head.writeBigUInt64BE(BigInt(data.length), 2); }
        for (let i = 0; i < data.length; ++i) data[i] ^= mask[i & 3];
        socket.write(Buffer.concat([head, mask, data]));
      };
      resolve({ send, onMessage: (l) => listeners.push(l), close: () => socket.destroy() });
    });
    req.end();
  });
}

// ---- DevTools session on one page.
async function openBrowser(profile) {
  const proc = spawn(chromium, ["--headless=new", "--no-sandbox", "--remote-debugging-port=0",
    "--user-data-dir=" + profile, "--window-size=1280,720", "--no-first-run", "--no-default-browser-check",
    "--autoplay-policy=no-user-gesture-required", "about:blank"], { stdio: ["ignore", "ignore", "pipe"], detached: true });
  const wsUrl = await new Promise((resolve, reject) => {
    let text = "";
    const timer = setTimeout(() => reject(new Error("chromium did not start: " + text)), 30000);
    proc.stderr.on("data", (d) => {
      text += d.toString();
      const m = /DevTools listening on (ws:\/\/\S+)/.exec(text);
      if (m) { clearTimeout(timer); resolve(m[1]); }
    });
    proc.on("exit", (code) => reject(new Error("chromium exited (" + code + "): " + text)));
  });
  browsers.add(proc);
  const port = new URL(wsUrl).port;
  const list = await (await fetch(`http://127.0.0.1:${port}/json/list`)).json();
  const page = list.find((t) => t.type === "page");
  const ws = await connect(page.webSocketDebuggerUrl);
  let nextId = 1;
  const waiting = new Map();
  const consoleLines = [];
  ws.onMessage((text) => {
    const msg = JSON.parse(text);
    if (msg.id && waiting.has(msg.id)) { waiting.get(msg.id)(msg); waiting.delete(msg.id); }
    let line = null;
    if (msg.method === "Runtime.consoleAPICalled")
      line = msg.params.args.map((a) => a.value !== undefined ? String(a.value) : a.description || "").join(" ");
    if (msg.method === "Runtime.exceptionThrown")
      line = "exception: " + (msg.params.exceptionDetails.exception?.description || msg.params.exceptionDetails.text);
    if (line !== null) {
      consoleLines.push(line);
      if (verbose) console.log("  page: " + line);
    }
  });
  // A page stuck in a long frame answers late; one that never answers fails the check.
  const call = (method, params = {}) => new Promise((resolve, reject) => {
    const id = nextId++;
    const timer = setTimeout(() => { waiting.delete(id); reject(new Error(method + ": no answer from the page in 60 s")); }, 60000);
    waiting.set(id, (msg) => {
      clearTimeout(timer);
      if (msg.error) reject(new Error(method + ": " + msg.error.message)); else resolve(msg.result);
    });
    ws.send(JSON.stringify({ id, method, params }));
  });
  const evaluate = async (expression) => {
    const r = await call("Runtime.evaluate", { expression, returnByValue: true, awaitPromise: true });
    if (r.exceptionDetails) throw new Error("page: " + (r.exceptionDetails.exception?.description || r.exceptionDetails.text));
    return r.result.value;
  };
  await call("Runtime.enable");
  await call("Page.enable");
  const close = async () => {
    // A polite end first, so the profile (and its IndexedDB) is written out.
    ws.close();
    const exited = new Promise((r) => proc.on("exit", r));
    try { process.kill(-proc.pid, "SIGTERM"); } catch (e) { /* gone */ }
    await Promise.race([exited, sleep(10000)]);
    try { process.kill(-proc.pid, "SIGKILL"); } catch (e) { /* gone */ }
    browsers.delete(proc);
  };
  return { proc, call, evaluate, consoleLines, close };
}

// CPU seconds used so far by a process and its descendants (every Chromium process and thread).
function cpuSeconds(rootPid) {
  const tick = 100;  // USER_HZ on Linux
  const parents = new Map(), times = new Map();
  for (const name of fs.readdirSync("/proc")) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const stat = fs.readFileSync(`/proc/${name}/stat`, "utf8");
      const rest = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
      parents.set(Number(name), Number(rest[1]));
      times.set(Number(name), (Number(rest[11]) + Number(rest[12])) / tick);
    } catch (e) { /* the process ended */ }
  }
  let total = 0;
  for (const [pid, t] of times) {
    for (let p = pid; p > 1; p = parents.get(p)) if (p === rootPid) { total += t; break; }
  }
  return total;
}

// ---- PNG (8-bit RGB or RGBA, not interlaced, as Chromium writes them) to pixels.
function decodePng(buf) {
  let at = 8, width = 0, height = 0, channels = 0;
  const idat = [];
  while (at < buf.length) {
    const len = buf.readUInt32BE(at), type = buf.toString("latin1", at + 4, at + 8);
    const data = buf.subarray(at + 8, at + 8 + len);
    if (type === "IHDR") {
      width = data.readUInt32BE(0); height = data.readUInt32BE(4);
      if (data[8] !== 8 || data[12] !== 0) throw new Error("unexpected PNG format");
      channels = { 2: 3, 6: 4 }[data[9]];
      if (!channels) throw new Error("unexpected PNG colour type " + data[9]);
    } else if (type === "IDAT") idat.push(data);
    at += 12 + len;
  }
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = width * channels, out = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const f = raw[y * (stride + 1)], line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; ++x) {
      const a = x >= channels ? out[y * stride + x - channels] : 0, b = y > 0 ? out[(y - 1) * stride + x] : 0;
      const c = x >= channels && y > 0 ? out[(y - 1) * stride + x - channels] : 0;
      let v = line[x];
      if (f === 1) v += a; else if (f === 2) v += b; else if (f === 3) v += (a + b) >> 1;
      else if (f === 4) { const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c); v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c; }
      out[y * stride + x] = v & 0xff;
    }
  }
  return { width, height, channels, pixels: out };
}

// A picture of play is "not blank" when it is not one flat colour: many colours, and a fair
// share of pixels away from the most common (background) one.
function pictureStats(png) {
  const counts = new Map();
  const n = png.width * png.height;
  for (let i = 0; i < n; ++i) {
    const o = i * png.channels;
    const key = (png.pixels[o] >> 3) << 10 | (png.pixels[o + 1] >> 3) << 5 | (png.pixels[o + 2] >> 3);
    counts.set(key, (counts.get(key) || 0) + 1);
  }
  const top = Math.max(...counts.values());
  return { colours: counts.size, awayFromBackground: 1 - top / n };
}

async function waitFor(what, timeoutMs, probe) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const v = await probe();
    if (v) return v;
    if (Date.now() > end) fail("timed out waiting for " + what);
    await sleep(500);
  }
}

async function main() {
  fs.mkdirSync(outDir, { recursive: true });
  const profile = fs.mkdtempSync(path.join(require("os").tmpdir(), "vb-web-profile-"));
  const running = `typeof Module === "object" && Module.vbFrameStats ? Module.vbFrameStats.frames : 0`;
  try {
    // 1. The bot plays the level; its result line becomes the page title.
    let b = await openBrowser(profile);
    const t0 = Date.now();
    await b.call("Page.navigate", { url: `${baseUrl}/index.html?level=${level}&autoplay=1` });
    await waitFor("the first frame", 60000, () => b.evaluate(running));
    console.log(`web-check: first frame after ${((Date.now() - t0) / 1000).toFixed(1)} s`);
    // The time between the browser's animation frames from here on: what a player sees as
    // smooth or not (the game's step, the drawing and whatever else the page does).
    await b.evaluate(`(function () {
      window.vbGaps = [];
      let last = performance.now();
      const tick = (t) => { window.vbGaps.push(t - last); last = t; requestAnimationFrame(tick); };
      requestAnimationFrame(tick);
    })()`);

    // Frame cost while the bot plays: the game's own time inside each frame, and the CPU of
    // every Chromium process and thread (the WebGL drawing happens in its GPU process).
    await sleep(4000);
    const s0 = await b.evaluate("JSON.stringify(Module.vbFrameStats)").then(JSON.parse);
    const cpu0 = cpuSeconds(b.proc.pid), wall0 = Date.now();
    await sleep(10000);
    const s1 = await b.evaluate("JSON.stringify(Module.vbFrameStats)").then(JSON.parse);
    const cpu1 = cpuSeconds(b.proc.pid), wall1 = Date.now();
    const frames = s1.frames - s0.frames;
    const stepMs = (s1.stepMsTotal - s0.stepMsTotal) / Math.max(1, frames);
    console.log(`web-check: ${frames} frames in ${((wall1 - wall0) / 1000).toFixed(1)} s ` +
      `(${(frames * 1000 / (wall1 - wall0)).toFixed(1)} per second); game step ${stepMs.toFixed(2)} ms wall per frame; ` +
      `Chromium CPU over all processes and threads ${((cpu1 - cpu0) * 1000 / Math.max(1, frames)).toFixed(2)} ms per frame ` +
      `(${((cpu1 - cpu0) / ((wall1 - wall0) / 1000) * 100).toFixed(0)}% of one core)`);

    const shot = await b.call("Page.captureScreenshot", { format: "png" });
    const png = Buffer.from(shot.data, "base64");
    fs.writeFileSync(path.join(outDir, "play.png"), png);
    const stats = pictureStats(decodePng(png));
    console.log(`web-check: picture of play: ${stats.colours} colours, ${(stats.awayFromBackground * 100).toFixed(1)}% off the background`);
    if (stats.colours < 16 || stats.awayFromBackground < 0.02) fail("the picture of play is blank (" + path.join(outDir, "play.png") + ")");

    const title = await waitFor("the bot's result in the title", playTimeout,
      () => b.evaluate(`document.title.includes("completed=") ? document.title : ""`));
    console.log(`web-check: title: ${title}`);
    const frameStats = await b.evaluate("JSON.stringify(Module.vbFrameStats)").then(JSON.parse);
    console.log(`web-check: longest game step so far ${frameStats.stepMsMax.toFixed(1)} ms, ` +
      `${frameStats.stepsOver20Ms} over 20 ms (of ${frameStats.frames} frames)` +
      (frameStats.slowSteps ? `; frame:ms ${frameStats.slowSteps.map(([f, ms]) => f + ":" + ms).join(" ")}` : ""));
    const gaps = await b.evaluate(`(function () {
      const g = window.vbGaps.slice().sort((x, y) => x - y);
      const at = (q) => g[Math.min(g.length - 1, Math.floor(q * g.length))];
      return { n: g.length, p50: at(0.5), p95: at(0.95), p99: at(0.99), max: g[g.length - 1],
               over50: g.filter((x) => x > 50).length, over100: g.filter((x) => x > 100).length };
    })()`);
    console.log(`web-check: time between animation frames over ${gaps.n} frames of play: median ${gaps.p50.toFixed(1)} ms, ` +
      `95% ${gaps.p95.toFixed(1)} ms, 99% ${gaps.p99.toFixed(1)} ms, longest ${gaps.max.toFixed(1)} ms; ` +
      `${gaps.over50} over 50 ms, ${gaps.over100} over 100 ms`);
    // The songs are made by the page's music worker, not in a frame of play.
    const music = await b.evaluate("JSON.stringify(Module.vbMusicWorker || null)").then(JSON.parse);
    console.log(`web-check: music worker: ${music ? `${music.received} of ${music.sent} songs made there, ${music.madeHere} in the page` : "never asked"}`);
    if (!music || music.received < 1 || music.madeHere > 0 || music.gaveUp)
      fail("the songs were not made by the music worker: " + JSON.stringify(music));
    if (!b.consoleLines.some((l) => l.includes(title))) fail("the result line was not printed to the console");
    if (!new RegExp(`(^| )level=${level.replace(/[.*+?^${}()|[\]\\]/g, "\\$&")}( |$)`).test(title) || !/ completed=yes( |$)/.test(title))
      fail("the bot did not complete " + level + ": " + title);
    // The level-complete screen saves the game once its tally is done; then the copy to
    // the browser's storage must finish before the browser goes.
    const savedDir = "/save/Quillfen/VestralBlock";
    const readSaved = `(function () {
      try { return FS.readFile("${savedDir}/saved.json", { encoding: "utf8" }); } catch (e) { return ""; }
    })()`;
    const saved = await waitFor("the saved game after the level", 60000, async () => {
      const text = await b.evaluate(readSaved);
      return text.includes('"' + level + '"') && (await b.evaluate("Module.vbStorageIdle()")) ? text : "";
    });
    await b.close();
    fs.writeFileSync(path.join(outDir, "console-1.txt"), b.consoleLines.join("\n") + "\n");

    // 2. A reload with the same profile finds the saved game the bot left.
    b = await openBrowser(profile);
    await b.call("Page.navigate", { url: `${baseUrl}/index.html` });
    await waitFor("the first frame after the reload", 60000, () => b.evaluate(running));
    const found = await b.evaluate(readSaved);
    const log = await b.evaluate(`(function () {
      try { return FS.readFile("${savedDir}/log.txt", { encoding: "utf8" }); } catch (e) { return ""; }
    })()`);
    fs.writeFileSync(path.join(outDir, "console-2.txt"), b.consoleLines.join("\n") + "\n");
    await b.close();
    if (found !== saved) fail("the reload did not find the saved game as the first run left it");
    if (/saved game cannot be read|Error retrieving saved game/.test(log)) fail("the reload could not read the saved game:\n" + log);
    console.log("web-check: the reload found the saved game (saved.json naming " + level + ")");
    console.log("web-check: OK");
  } finally {
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

main().catch((e) => { if (!process.exitCode) { console.error("web-check: FAILED: " + e.message); process.exitCode = 1; } });
