// The page on a phone up to the home scene: it draws the game, takes a typed name, keeps it
// over a reload, asks a phone held upright to be turned, and says so when there is no WebGL.
'use strict';

const {requireChromium} = require('./support/Chromium');
requireChromium();

const assert = require('node:assert/strict');
const {describe, it} = require('node:test');

const {GamePage, homeShown} = require('./support/GamePage');

const TIMEOUT = {
    timeout: 120000
};
async function withPage(options, body) {
    const game = await GamePage.open(options);
    try {
        await body(game);
    } finally {
        await game.close();
    }
}

// A page that drew nothing, or one colour, shows next to no variety.
async function assertDrawn(game, what) {
    const file = await game.screenshot(what);
    const variety = await game.pictureVariety(file);
    assert.ok(
        variety.colours >= 24 && variety.commonestShare < 0.85,
        `${file} looks blank: ${JSON.stringify(variety)}`);
}

describe('the home page on a phone', () => {
    it('loads to a drawn home scene and keeps a typed name over a reload', TIMEOUT, async () => {
        await withPage({name: 'home'}, async (game) => {
            await game.waitFor('the home scene', homeShown);
            await game.frames(5);
            await assertDrawn(game, 'home');
            assert.doesNotMatch(await game.visibleText(), /WebGL|turn/i);

            await game.tap(await game.target({kind: 'field', owner: 'HomeScene'}));
            await game.page.keyboard.type('Tanker');
            await game.page.keyboard.press('Enter');
            await game.waitFor('the typed name', (state) => state.name === 'Tanker');
            await game.screenshot('named');

            await game.reload();
            const state = await game.waitFor('the home scene again', homeShown);
            assert.equal(state.name, 'Tanker');
        });
    });

    it('asks a phone held upright to be turned, and plays once it is', TIMEOUT, async () => {
        await withPage({name: 'portrait', device: 'phonePortrait'}, async (game) => {
            await game.waitFor('the turn hint', async () => /turn/i.test(await game.visibleText()));
            await game.screenshot('upright');

            await game.page.setViewport(
                {...game.device, width: 844, height: 390, isLandscape: true});
            await game.waitFor('the home scene once turned', homeShown);
            await game.frames(5);
            assert.doesNotMatch(await game.visibleText(), /turn/i);
            await assertDrawn(game, 'turned');
        });
    });

    it('says the browser has no WebGL instead of showing a blank canvas', TIMEOUT, async () => {
        await withPage({name: 'no-webgl', webgl: false}, async (game) => {
            await game.waitFor(
                'the WebGL message', async () => /WebGL/.test(await game.visibleText()));
            await game.screenshot('no-webgl');
        });
    });
});
