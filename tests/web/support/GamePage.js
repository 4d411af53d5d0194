// The game's page in a headless Chromium, served from the build by the serve command on a port
// of its own, as a test drives it: what the page's window.korvane says, fingers on the screen
// through the DevTools protocol's touch events, the page's clock, screenshots.
'use strict';

const fs = require('node:fs');
const path = require('node:path');

const {launchChromium} = require('./Chromium');
const {startServer} = require('../../../scripts/serve-web.js');

const DEVICES = {
    phoneLandscape: {
        width: 844,
        height: 390,
        deviceScaleFactor: 3,
        isMobile: true,
        hasTouch: true,
        isLandscape: true,
    },
    phonePortrait: {
        width: 390,
        height: 844,
        deviceScaleFactor: 3,
        isMobile: true,
        hasTouch: true,
        isLandscape: false,
    },
};

// The build folder holding the page, and where the screenshots go; CTest sets both.
const PAGE_ROOT =
    process.env.KORVANE_WEB_ROOT || path.join(__dirname, '..', '..', '..', 'build', 'web');
const SCREENSHOTS =
    process.env.KORVANE_WEB_SCREENSHOTS || path.join(PAGE_ROOT, 'tests', 'web', 'screenshots');

// Date.now() moved on by the test, as a page whose phone was put away reads it when it comes back.
function installMovableClock() {
    const realNow = Date.now.bind(Date);
    let offset = 0;
    Date.now = () => realNow() + offset;
    window.korvaneTestClock = {
        advance(milliseconds) { offset += milliseconds; },
    };
}

// Looks at the game once every animation frame, before the game's own frame runs: its latest
// state, when the first frame and the first home frame had been drawn (to within a frame), and,
// while `samples` is an array, one sample a frame the game ran. Every other animation frame
// callback (the game's frames) is timed.
function installWatcher() {
    const seen = window.korvaneSeen =
        {state: null, firstDrawnAt: null, homeDrawnAt: null, samples: null, programMs: 0};
    const requestFrame = window.requestAnimationFrame.bind(window);
    window.requestAnimationFrame = (callback) => requestFrame((time) => {
        const start = performance.now();
        try {
            callback(time);
        } finally {
            seen.programMs = performance.now() - start;
        }
    });
    const look = () => {
        const k = window.korvane;
        if (k && k.started && typeof k.state === 'function') {
            const state = k.state();
            const now = performance.now();
            if (seen.firstDrawnAt === null && state.frames > 0) {
                seen.firstDrawnAt = now;
            }
            if (seen.homeDrawnAt === null && state.scene === 'home') {
                seen.homeDrawnAt = now;
            }
            if (seen.samples && (!seen.state || state.frames !== seen.state.frames)) {
                seen.samples.push({at: now, drawCalls: state.drawCalls, programMs: seen.programMs});
            }
            seen.state = state;
        }
        requestFrame(look);
    };
    requestFrame(look);
}

// What the game reports, with its targets moved from the canvas's pixels to the page's CSS
// pixels; null until the game has started.
function readState() {
    const seen = window.korvaneSeen;
    if (!seen || !seen.state) {
        return null;
    }
    const canvas = document.querySelector('canvas');
    const box = canvas.getBoundingClientRect();
    const scale = box.width > 0 ? canvas.width / box.width : 1;
    const state = JSON.parse(JSON.stringify(seen.state));
    state.targets = (state.targets || []).map((target) => ({
                                                  ...target,
                                                  x: box.left + target.x / scale,
                                                  y: box.top + target.y / scale,
                                                  width: target.width / scale,
                                                  height: target.height / scale,
                                              }));
    state.firstDrawnAt = seen.firstDrawnAt;
    state.homeDrawnAt = seen.homeDrawnAt;
    return state;
}

// The home scene drawn, with nothing open over it.
function homeShown(state) {
    return state && state.scene === 'home' && state.homeDrawnAt !== null && state.layer === null;
}

class GamePage {
    // Opens the page on `device` (a name in DEVICES, or a viewport of puppeteer's) in a browser
    // of its own, served by a server of its own unless `served` ({server, url}) is given.
    static async open({name, device = 'phoneLandscape', webgl = true, served = null, query = ''}) {
        const {server, url} = served || (await startServer({root: PAGE_ROOT, port: 0}));
        let chromium;
        try {
            chromium = await launchChromium({webgl});
            const page = await chromium.browser.newPage();
            const viewport = typeof device === 'string' ? DEVICES[device] : device;
            await page.emulate({viewport, userAgent: await chromium.browser.userAgent()});
            await page.evaluateOnNewDocument(installMovableClock);
            await page.evaluateOnNewDocument(installWatcher);
            const game = new GamePage(
                name, served ? null : server, url, chromium, page, await page.createCDPSession());
            game.device = viewport;
            await page.goto(url + query, {waitUntil: 'load'});
            return game;
        } catch (error) {
            if (chromium) {
                await chromium.close();
            }
            if (!served) {
                server.close();
            }
            throw error;
        }
    }

    constructor(name, server, url, chromium, page, devtools) {
        this.name = name;
        this.server = server;
        this.url = url;
        this.chromium = chromium;
        this.page = page;
        this.devtools = devtools;
        this.log = [];
        this.shots = 0;
        // Far enough to tell a drive from a tank nudged by a hit, in map pixels.
        this.drivenPixels = 30;
        // Screenshots of an earlier run under this name would pass for this run's.
        if (fs.existsSync(SCREENSHOTS)) {
            for (const file of fs.readdirSync(SCREENSHOTS)) {
                if (file.startsWith(`${name}-`)) {
                    fs.rmSync(path.join(SCREENSHOTS, file));
                }
            }
        }
        page.on('console', (message) => this.log.push(`${message.type()}: ${message.text()}`));
        page.on(
            'pageerror', (error) => this.log.push(`page error: ${error.stack || error.message}`));
    }

    async close() {
        await this.chromium.close();
        if (this.server && this.server.listening) {
            this.server.close();
        }
    }

    async state() { return this.page.evaluate(readState); }

    // Polls the page until `ready(state)` holds (state is null before the program starts; ready
    // may be async); on time out, saves a screenshot and says what the page last reported and
    // logged.
    async waitFor(what, ready, timeoutMs = 60000) {
        const deadline = Date.now() + timeoutMs;
        let state = null;
        for (;;) {
            state = await this.state();
            if (await ready(state)) {
                return state;
            }
            if (Date.now() > deadline) {
                break;
            }
            await new Promise((resolve) => setTimeout(resolve, 100));
        }
        const picture = await this.screenshot(`timeout-${what.replace(/\W+/g, '-')}`);
        const {targets, ...rest} = state || {};
        throw new Error(
            `${what} did not come within ${timeoutMs} ms; the page reports ` +
            `${JSON.stringify(rest)} with ${(targets || []).length} targets; ` +
            `screenshot ${picture}; its log:\n${this.log.slice(-40).join('\n')}`);
    }

    // The first target a finger can press that fits, once it has stopped moving (dialogs and
    // buttons come in with a zoom) at a size a finger can meet: a button still waiting to zoom
    // in holds still at no size at all, and on a quiet machine three frames pass within its
    // wait. Or an error listing what there is.
    async target(match) {
        const find = async () => {
            const state = await this.state();
            const found = state.targets.find(
                (target) => Object.entries(match).every(([key, value]) => target[key] === value));
            if (!found) {
                throw new Error(
                    `nothing to press like ${JSON.stringify(match)}; there is ` +
                    JSON.stringify(state.targets));
            }
            return found;
        };
        let before = await find();
        for (;;) {
            await this.frames(3);
            const now = await find();
            if (now.x === before.x && now.y === before.y && now.width === before.width &&
                now.width > 0 && now.height > 0) {
                return now;
            }
            before = now;
        }
    }

    // Fingers, each {id, x, y}; every event names all fingers still down, as a screen does.
    async touch(type, fingers) {
        await this.devtools.send('Input.dispatchTouchEvent', {
            type,
            touchPoints:
                fingers.map(({id, x, y}) => ({id, x, y, radiusX: 4, radiusY: 4, force: 1})),
        });
    }

    async tap(target, id = 1) {
        const finger = {id, x: target.x, y: target.y};
        await this.touch('touchStart', [finger]);
        await this.frames(2);
        await this.touch('touchEnd', []);
        await this.frames(2);
    }

    // One finger drags the stick towards `direction` ({x, y}, page axes, length up to 1) and holds
    // it there while a second holds the fire button, for `count` frames; both then lift.
    async driveWhileFiring(direction, count) {
        const stick = await this.target({kind: 'stick'});
        const fire = await this.target({kind: 'fire'});
        const reach = stick.width * 0.4;
        const drive = (share) => ({
            id: 1,
            x: stick.x + direction.x * reach * share,
            y: stick.y + direction.y * reach * share,
        });
        const trigger = {id: 2, x: fire.x, y: fire.y};
        await this.touch('touchStart', [drive(0)]);
        for (const share of [0.25, 0.5, 0.75, 1]) {
            await this.frames(1);
            await this.touch('touchMove', [drive(share)]);
        }
        await this.touch('touchStart', [drive(1), trigger]);
        await this.frames(count);
        await this.touch('touchEnd', [drive(1)]);
        await this.touch('touchEnd', []);
        await this.frames(2);
    }

    // Drives and fires each way in turn until the tank has gone `drivenPixels` (a wall may stand
    // in one way); returns the farthest it went from where a drive began.
    async driveAndFire() {
        let farthest = 0;
        for (const direction of [{x: 1, y: 0}, {x: 0, y: -1}, {x: -1, y: 0}, {x: 0, y: 1}]) {
            const before = (await this.state()).tank;
            await this.driveWhileFiring(direction, 45);
            const after = (await this.state()).tank;
            if (before && after) {
                farthest = Math.max(farthest, Math.hypot(after.x - before.x, after.y - before.y));
            }
            if (farthest >= this.drivenPixels) {
                break;
            }
        }
        return farthest;
    }

    // Waits for the program to draw `count` more frames.
    async frames(count) {
        const start = (await this.state()).frames;
        // Software WebGL on a busy machine may draw a frame in a fifth of a second.
        await this.waitFor(
            `${count} frames`, (state) => state && state.frames >= start + count,
            10000 + count * 200);
    }

    // Waits for `count` of the page's animation frames, whether the game runs in them or not.
    async pageFrames(count) {
        await this.page.evaluate((left) => new Promise((resolve) => {
            const next = () => (left-- > 0 ? requestAnimationFrame(next) : resolve());
            next();
        }), count);
    }

    // One sample for each of the next `count` frames the game runs: when the page saw it, and
    // the draw calls and the time in the program of the frame before.
    async sampleFrames(count) {
        await this.page.evaluate(() => {
            window.korvaneSeen.samples = [];
        });
        await this.page.waitForFunction(
            (wanted) => window.korvaneSeen.samples.length >= wanted,
            {timeout: 10000 + count * 200, polling: 250}, count);
        return this.page.evaluate(() => window.korvaneSeen.samples.splice(0));
    }

    // Takes the network away: the page's requests fail, and the server is gone too, so that no
    // request from the service worker reaches it either.
    async cutNetwork() {
        await this.page.setOfflineMode(true);
        this.server.closeAllConnections();
        this.server.close();
    }

    async advanceClock(seconds) {
        await this.page.evaluate((ms) => window.korvaneTestClock.advance(ms), seconds * 1000);
    }

    async reload() { await this.page.reload({waitUntil: 'load'}); }

    // Saves what the page shows under the test's name; returns the file.
    async screenshot(what) {
        fs.mkdirSync(SCREENSHOTS, {recursive: true});
        const file = path.join(SCREENSHOTS, `${this.name}-${++this.shots}-${what}.png`);
        await this.page.screenshot({path: file});
        return file;
    }

    // How varied a screenshot is: the number of distinct colours (to 4 bits a channel) and the
    // share of the picture the most common one covers. A blank or single-colour page has one.
    async pictureVariety(file) {
        const helper = await this.chromium.browser.newPage();
        try {
            return await helper.evaluate(async (base64) => {
                const blob = await (await fetch(`data:image/png;base64,${base64}`)).blob();
                const bitmap = await createImageBitmap(blob);
                const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
                const context = canvas.getContext('2d');
                context.drawImage(bitmap, 0, 0);
                const pixels = context.getImageData(0, 0, bitmap.width, bitmap.height).data;
                const counts = new Map();
                for (let i = 0; i < pixels.length; i += 4) {
                    const colour = ((pixels[i] >> 4) << 8) | ((pixels[i + 1] >> 4) << 4) |
                        (pixels[i + 2] >> 4);
                    counts.set(colour, (counts.get(colour) || 0) + 1);
                }
                const commonest = Math.max(...counts.values());
                return {colours: counts.size, commonestShare: commonest / (pixels.length / 4)};
            }, fs.readFileSync(file).toString('base64'));
        } finally {
            await helper.close();
        }
    }

    // The lines the game has printed so far.
    async output() { return this.page.evaluate(() => window.korvane.output.slice()); }

    // The text a reader sees on the page, apart from the canvas.
    async visibleText() { return this.page.evaluate(() => document.body.innerText); }
}

module.exports = {
    GamePage,
    PAGE_ROOT,
    homeShown
};
