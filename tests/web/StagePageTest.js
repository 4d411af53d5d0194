// A stage on a phone: chosen from the stage selection, driven and fought with two fingers, held
// upright and turned back, its leave dialog brought by the back gesture and by Escape, left
// through it back to the home scene; after a reload, a back still stays on the page.
'use strict';

const {requireChromium} = require('./support/Chromium');
requireChromium();

const assert = require('node:assert/strict');
const {describe, it} = require('node:test');

const {GamePage, homeShown} = require('./support/GamePage');

describe('a stage on a phone', () => {
    it('is chosen, played and left', {timeout: 180000}, async () => {
        const game = await GamePage.open({name: 'stage'});
        try {
            await game.waitFor('the home scene', homeShown);
            await game.tap(await game.target({owner: 'HomeScene', tag: 100}));
            await game.waitFor('the stage selection', (state) => state.layer === 'stages');
            await game.screenshot('stages');

            await game.tap(await game.target({owner: 'LevelSelectLayer', tag: 1}));
            await game.waitFor(
                'the stage',
                (state) => state.scene === 'level' && state.tank && state.layer === null);
            const driven = await game.driveAndFire();
            const played = await game.state();
            await game.screenshot('played');
            assert.ok(driven >= game.drivenPixels, `the tank went ${driven} pixels`);
            assert.ok(played.shots > 0, 'the held fire button fired nothing');

            // Held upright, the phone hides the stage under the hint to turn it, and the stage
            // waits there as on a hidden page; turned back, it stands paused for the player.
            await game.page.setViewport(
                {...game.device, width: 390, height: 844, isLandscape: false});
            await game.waitFor('the turn hint', async () => /turn/i.test(await game.visibleText()));
            await game.pageFrames(5);
            const upright = await game.state();
            await game.pageFrames(30);
            const waited = await game.state();
            await game.screenshot('upright');
            assert.equal(waited.frames, upright.frames, 'the stage ran on under the turn hint');
            assert.deepEqual(waited.tank, upright.tank);

            await game.page.setViewport(game.device);
            await game.waitFor('the pause dialog once turned', (state) => state.layer === 'pause');
            await game.screenshot('turned');
            await game.tap(await game.target({owner: 'PopPauseLayer', tag: 2}));
            await game.waitFor('the stage going on', (state) => state.layer === null);
            await game.frames(5);

            // A phone's back gesture is a history back: it brings the leave dialog as the
            // back key does, and the page stays with the game running.
            const url = game.page.url();
            await game.page.goBack();
            await game.waitFor('the leave dialog after a back', (state) => state.layer === 'leave');
            await game.screenshot('back');
            assert.equal(game.page.url(), url);
            await game.frames(2);
            await game.tap(await game.target({owner: 'PopBackHomeLayer', tag: 1}));
            await game.waitFor('the stage after a back', (state) => state.layer === null);

            await game.page.keyboard.press('Escape');
            await game.waitFor('the leave dialog', (state) => state.layer === 'leave');
            await game.tap(await game.target({owner: 'PopBackHomeLayer', tag: 0}));
            await game.waitFor('the home scene after the stage', homeShown);

            // Reloaded on its own history entry, the page still keeps a back on the page.
            await game.reload();
            await game.waitFor('the home scene after a reload', homeShown);
            await game.page.goBack();
            await game.frames(2);
            assert.equal(game.page.url(), url);
            assert.ok(homeShown(await game.state()), 'a back after the reload left the home scene');
        } finally {
            await game.close();
        }
    });
});
