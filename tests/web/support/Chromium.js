// Finds the machine's Chromium and starts it headless the way every browser test does: a fresh
// profile of its own, nothing fetched in the background, WebGL on the software rasteriser.
'use strict';

const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');

function loadPuppeteer() {
    try {
        return require('puppeteer-core');
    } catch (error) {
        throw new Error('puppeteer-core is not installed in tests/web: run scripts/setup-web.sh');
    }
}

// CTest's code for a skipped test.
const SKIPPED = 77;

const NAMES = ['chromium', 'chromium-browser', 'google-chrome', 'google-chrome-stable'];

function isExecutable(file) {
    try {
        fs.accessSync(file, fs.constants.X_OK);
        return fs.statSync(file).isFile();
    } catch (error) {
        return false;
    }
}

// KORVANE_CHROMIUM when set (and then only that one), else the first of the usual names on PATH.
function findChromium() {
    const chosen = process.env.KORVANE_CHROMIUM;
    if (chosen) {
        return isExecutable(chosen) ? chosen : null;
    }
    const folders = (process.env.PATH || '').split(path.delimiter).filter(Boolean);
    for (const name of NAMES) {
        for (const folder of folders) {
            const file = path.join(folder, name);
            if (isExecutable(file)) {
                return file;
            }
        }
    }
    return null;
}

// Ends the test program as skipped when there is no browser to drive.
function requireChromium() {
    const chromium = findChromium();
    if (!chromium) {
        const where = process.env.KORVANE_CHROMIUM ?
            `KORVANE_CHROMIUM (${process.env.KORVANE_CHROMIUM}) is not a program` :
            `none of ${NAMES.join(', ')} is on PATH`;
        console.log(`SKIPPED: no Chromium to drive: ${where}; scripts/setup-web.sh installs it`);
        process.exit(SKIPPED);
    }
    return chromium;
}

function chromiumFlags({webgl}) {
    const flags = [
        '--disable-gpu',
        '--disable-quic',
        '--no-first-run',
        '--disable-background-networking',
        '--disable-component-update',
        '--disable-sync',
        // WebGL without a GPU: Chromium draws it with SwiftShader only when told it may.
        '--enable-unsafe-swiftshader',
    ];
    if (!webgl) {
        flags.push('--disable-webgl');
    }
    // Chromium refuses to start its sandbox as root.
    if (process.getuid && process.getuid() === 0) {
        flags.push('--no-sandbox');
    }
    return flags;
}

// A headless Chromium with a profile of its own, removed again by close().
async function launchChromium({webgl = true} = {}) {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'korvane-chromium-'));
    let browser;
    try {
        browser = await loadPuppeteer().launch({
            executablePath: requireChromium(),
            headless: true,
            userDataDir: profile,
            args: chromiumFlags({webgl}),
        });
    } catch (error) {
        fs.rmSync(profile, {recursive: true, force: true});
        throw error;
    }
    return {
        browser,
        async close() {
            await browser.close();
            fs.rmSync(profile, {recursive: true, force: true});
        },
    };
}

module.exports = {
    requireChromium,
    launchChromium
};
