#!/usr/bin/env node
// The browser build as a player meets it, in the machine's headless Chromium (WebGL on the
// software rasteriser), beside the desktop build on its software GL:
//   - what a first visit transfers, gzipped: the page, the script, the wasm and the resources;
//   - the time from navigation to the first drawn home frame, over cold loads (fresh profiles);
//   - an arena battle frame in a 1920 x 1440 page, as BattleFrameBench draws it on the desktop:
//     draw calls and frame time, each beside the desktop's figure when its benchmark is there.
// One line per figure with its goal, the worst case and the share of misses beside the mean.
//
//   node bench/WebPageBench.js [--loads N] [--frames N] [--desktop-bench PROGRAM | --no-desktop]
//
// The page comes from build/web (KORVANE_WEB_ROOT picks another folder); the desktop figures
// from build/release/bench/BattleFrameBench unless told otherwise.
'use strict';

const {execFile} = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const zlib = require('node:zlib');

const {GamePage, PAGE_ROOT, homeShown} = require('../tests/web/support/GamePage');
const {startServer} = require('../scripts/serve-web.js');

const TRANSFER_GOAL_MB = 4;
const HOME_GOAL_MS = 2000;
// The loading scene shows this long by design before the home scene replaces it.
const LOADING_HOLD_MS = 2000;
// BattleFrameBench's own goals, so that both builds are held to the same ones.
const DRAW_CALL_GOAL = 12;
const FRAME_GOAL_MS = 8;
// A frame every vertical refresh of a 60 Hz screen.
const REFRESH_MS = 1000 / 60;
// Into the battle before measuring, as on the desktop: the tanks have met.
const WARM_UP_FRAMES = 600;

const PHONE = {
    width: 844,
    height: 390,
    deviceScaleFactor: 3,
    isMobile: true,
    hasTouch: true,
    isLandscape: true
};
const DESKTOP_WINDOW = {
    width: 1920,
    height: 1440,
    deviceScaleFactor: 1,
    isMobile: false,
    hasTouch: true
};

function parseArguments(args) {
    const options = {
        loads: 5,
        frames: 1200,
        desktopBench: path.join(__dirname, '..', 'build', 'release', 'bench', 'BattleFrameBench'),
    };
    for (let i = 0; i < args.length; i++) {
        const value = args[i + 1];
        if ((args[i] === '--loads' || args[i] === '--frames') && /^[1-9]\d*$/.test(value || '')) {
            options[args[i].slice(2)] = Number(value);
            i++;
        } else if (args[i] === '--desktop-bench' && value) {
            options.desktopBench = value;
            i++;
        } else if (args[i] === '--no-desktop') {
            options.desktopBench = null;
        } else {
            throw new Error(
                `unexpected argument "${args[i]}"; usage: WebPageBench.js [--loads N] ` +
                '[--frames N] [--desktop-bench PROGRAM | --no-desktop]');
        }
    }
    return options;
}

function mean(values) { return values.reduce((sum, v) => sum + v, 0) / values.length; }
function worst(values) { return Math.max(...values); }
function percentAbove(values, goal) {
    return (100 * values.filter((v) => v > goal).length) / values.length;
}

// "mean M, worst W (goal <= G; P% of the N <what> above it)"
function figure(values, goal, unit, what, digits = 0) {
    return `mean ${mean(values).toFixed(digits)}${unit}, worst ${worst(values).toFixed(digits)}` +
        `${unit} (goal <= ${goal}${unit}; ${percentAbove(values, goal).toFixed(1)}% of the ` +
        `${values.length} ${what} above it)`;
}

function megabytes(bytes) { return (bytes / 1e6).toFixed(2); }

// Which of the four parts a served file belongs to.
function partOf(file) {
    const extension = path.extname(file);
    if (extension === '.wasm') {
        return 'wasm';
    }
    if (extension === '.js' && path.basename(file) !== 'sw.js') {
        return 'script';
    }
    if (['.html', '.css', '.webmanifest'].includes(extension) || path.basename(file) === 'sw.js') {
        return 'page';
    }
    return 'resources';
}

// Everything the first visit asked the server for (the service worker's own fetches too), each
// file counted once at its gzipped size.
function transferLine(served) {
    const parts = {page: 0, script: 0, wasm: 0, resources: 0};
    for (const requestPath of served) {
        const file = path.join(PAGE_ROOT, requestPath === '/' ? 'index.html' : requestPath);
        if (fs.existsSync(file) && fs.statSync(file).isFile()) {
            parts[partOf(file)] += zlib.gzipSync(fs.readFileSync(file), {level: 9}).length;
        }
    }
    const total = Object.values(parts).reduce((sum, bytes) => sum + bytes, 0);
    const each =
        Object.entries(parts).map(([part, bytes]) => `${part} ${Math.round(bytes / 1e3)} kB`);
    return `first visit's transfer, gzipped: ${megabytes(total)} MB (goal <= ${TRANSFER_GOAL_MB} ` +
        `MB: ${total > TRANSFER_GOAL_MB * 1e6 ? 'missed' : 'met'}; the same on every visit), ` +
        `of which ${each.join(', ')}, in ${served.size} files`;
}

// Cold loads in fresh profiles, on a phone held sideways; the first one's requests are kept.
async function measureLoads(loads) {
    const site = await startServer({root: PAGE_ROOT, port: 0});
    const served = new Set();
    site.server.on('request', (request) => served.add(new URL(request.url, site.url).pathname));
    const firstFrames = [];
    const homes = [];
    try {
        for (let i = 0; i < loads; i++) {
            const game =
                await GamePage.open({name: `bench-load-${i + 1}`, device: PHONE, served: site});
            try {
                const state = await game.waitFor('the home scene', homeShown, 60000);
                firstFrames.push(state.firstDrawnAt);
                homes.push(state.homeDrawnAt);
                if (i === 0) {
                    // The service worker fills its cache after the page has loaded.
                    await game.page.evaluate(() => navigator.serviceWorker.ready);
                    await new Promise((resolve) => setTimeout(resolve, 2000));
                }
            } finally {
                await game.close();
            }
            if (i === 0) {
                console.log(transferLine(new Set(served)));
            }
        }
    } finally {
        site.server.close();
    }
    const shown = `cold, ${PHONE.width} x ${PHONE.height} at ${PHONE.deviceScaleFactor}x`;
    console.log(
        `navigation to the first drawn home frame, ${shown}: ` +
        `${figure(homes, HOME_GOAL_MS, ' ms', 'loads')}, the loading scene's designed ` +
        `${LOADING_HOLD_MS} ms hold before the home scene included`);
    console.log(
        `navigation to the first drawn frame (the loading scene, which then holds), ` +
        `${shown}: ${figure(firstFrames, HOME_GOAL_MS, ' ms', 'loads')}`);
}

async function measureBattle(frames) {
    const game = await GamePage.open({name: 'bench-battle', device: DESKTOP_WINDOW});
    try {
        await game.waitFor('the home scene', homeShown, 60000);
        await game.tap(await game.target({owner: 'HomeScene', tag: 101}));
        await game.waitFor('the arena', (state) => state.scene === 'arena' && state.tank, 60000);
        await game.frames(WARM_UP_FRAMES);
        const samples = await game.sampleFrames(frames + 1);
        await game.screenshot('battle');
        const measured = samples.slice(1, frames + 1);
        const figures = {
            drawCalls: measured.map((sample) => sample.drawCalls),
            programMs: measured.map((sample) => sample.programMs),
            intervals: measured.map((sample, i) => sample.at - samples[i].at),
        };
        console.log(
            `browser arena frame draw calls: ` +
            figure(figures.drawCalls, DRAW_CALL_GOAL, '', 'frames', 1));
        console.log(
            `browser arena frame time in the program (update and the GL calls; the ` +
            `browser rasterises afterwards, in its GPU process): ` +
            figure(figures.programMs, FRAME_GOAL_MS, ' ms', 'frames', 2) +
            ` at ${DESKTOP_WINDOW.width} x ${DESKTOP_WINDOW.height}, load average ` +
            `${os.loadavg()[0].toFixed(2)} on ${os.cpus().length} processors`);
        console.log(
            `browser arena frame interval, wall clock (at most one a refresh): ` +
            figure(figures.intervals, Number(REFRESH_MS.toFixed(1)), ' ms', 'frames', 2));
        return figures;
    } finally {
        await game.close();
    }
}

// The desktop's lines for the same figures, from its own benchmark.
function desktopLines(program) {
    return new Promise((resolve) => {
        if (!program || !fs.existsSync(program)) {
            resolve(null);
            return;
        }
        execFile(program, [], {maxBuffer: 1 << 24}, (error, stdout) => {
            resolve(
                error ? null :
                        stdout.split('\n').filter(
                            (line) => line.startsWith('arena frame draw calls') ||
                                line.startsWith('arena frame time')));
        });
    });
}

function meanDrawCalls(lines) {
    const match =
        lines.map((line) => /^arena frame draw calls.*?mean ([\d.]+)/.exec(line)).find(Boolean);
    return match ? Number(match[1]) : null;
}

async function main() {
    let options;
    try {
        options = parseArguments(process.argv.slice(2));
    } catch (error) {
        console.error('WebPageBench: ' + error.message);
        process.exit(2);
    }
    if (!fs.existsSync(path.join(PAGE_ROOT, 'index.html'))) {
        console.error(
            'WebPageBench: no page in ' + PAGE_ROOT + '; build it with ' +
            'cmake --preset web && cmake --build --preset web');
        process.exit(1);
    }
    // The desktop's benchmark runs first, alone, so that neither build's frames wait on the other.
    const desktop = await desktopLines(options.desktopBench);
    await measureLoads(options.loads);
    const browser = await measureBattle(options.frames);
    if (!desktop) {
        console.log(
            'desktop (BattleFrameBench): not run; build it with cmake --preset release ' +
            '&& cmake --build --preset release --target BattleFrameBench');
        return;
    }
    for (const line of desktop) {
        console.log('desktop ' + line);
    }
    const desktopCalls = meanDrawCalls(desktop);
    const browserCalls = mean(browser.drawCalls);
    const same = desktopCalls !== null && Math.abs(browserCalls - desktopCalls) < 0.05;
    const desktopFigure = desktopCalls === null ? 'unknown' : desktopCalls.toFixed(1);
    // The two battles are alike, not the same: the desktop's player seat is driven by the bot
    // under the benchmark's seed, the page's stands where the arena put it.
    console.log(
        'draw calls a battle frame, browser beside desktop: mean ' + browserCalls.toFixed(1) +
        ' beside ' + desktopFigure + ' (goal: the same; ' + (same ? 'met' : 'missed') +
        '), in two battles alike but not the same');
}

main().catch((error) => {
    console.error('WebPageBench: ' + (error.stack || error));
    process.exit(1);
});
