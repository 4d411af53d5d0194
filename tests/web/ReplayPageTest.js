// Battles recorded by the desktop build play in the page to the digest the desktop recorded.
'use strict';

const {requireChromium} = require('./support/Chromium');
requireChromium();

const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const {describe, it} = require('node:test');

const {GamePage, PAGE_ROOT} = require('./support/GamePage');

const RECORDED = path.join(__dirname, '..', 'sims');

describe('a desktop replay in the page', () => {
    for (const file of ['arena.kvr', 'stage.kvr']) {
        it(`plays ${file} to the recorded digest`, {timeout: 180000}, async () => {
            // Beside the page, where its ?replay= finds it; a name of this run's own.
            const folder = path.join(PAGE_ROOT, 'tests', 'web', 'replays');
            fs.mkdirSync(folder, {recursive: true});
            const served = path.join(folder, `${process.pid}-${file}`);
            fs.copyFileSync(path.join(RECORDED, file), served);
            const game = await GamePage.open({
                name: `replay-${path.basename(file, '.kvr')}`,
                query: `?replay=${path.relative(PAGE_ROOT, served)}`,
            });
            try {
                await game.waitFor(
                    'the replay\'s end',
                    async () => (await game.output()).some((line) => line.startsWith('digest ')),
                    120000);
                await game.screenshot('end');
                const output = await game.output();
                const verdict = output[output.findIndex((line) => line.startsWith('digest ')) + 1];
                assert.equal(verdict, 'the same as the recorded battle\'s', output.join('\n'));
            } finally {
                await game.close();
                fs.rmSync(served, {force: true});
            }
        });
    }
});
