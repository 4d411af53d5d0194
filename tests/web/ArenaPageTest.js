// A phone player's arena battle and what follows it, in one page: a tap opens the arena, one
// finger drives with the stick while another holds fire, the leave dialog opens and closes, the
// countdown runs out and the result pays coins, the coins buy ammunition, and coins and
// ammunition are still there after a reload and after a reload with the network gone.
'use strict';

const {requireChromium} = require('./support/Chromium');
requireChromium();

const assert = require('node:assert/strict');
const {describe, it} = require('node:test');

const {GamePage, homeShown} = require('./support/GamePage');

// Longer than a timed battle's whole countdown.
const BATTLE_SECONDS = 600;
describe('an arena battle on a phone', () => {
    it('plays, pays, buys and keeps what it bought', {timeout: 300000}, async () => {
        const game = await GamePage.open({name: 'arena'});
        try {
            await game.waitFor('the home scene', homeShown);
            assert.equal((await game.state()).coins, 0);

            await game.tap(await game.target({owner: 'HomeScene', tag: 101}));
            await game.waitFor('the arena', (state) => state.scene === 'arena' && state.tank);
            await game.screenshot('arena');

            const driven = await game.driveAndFire();
            const fought = await game.state();
            await game.screenshot('driven');
            assert.ok(driven >= game.drivenPixels, `the tank went ${driven} pixels`);
            assert.ok(fought.shots > 0, 'the held fire button fired nothing');

            await game.page.keyboard.press('Escape');
            await game.waitFor('the leave dialog', (state) => state.layer === 'leave');
            await game.screenshot('leave');
            await game.tap(await game.target({owner: 'PopBackHomeLayer', tag: 1}));
            await game.waitFor('the dialog closed', (state) => state.layer === null);

            await game.advanceClock(BATTLE_SECONDS);
            const result = await game.waitFor('the result', (state) => state.layer === 'result');
            await game.screenshot('result');
            assert.ok(result.coins > 0, 'the battle paid no coins');

            await game.tap(await game.target({owner: 'ResultLayer', tag: 2}));
            const home = await game.waitFor('the home scene after the battle', homeShown);
            assert.equal(home.coins, result.coins);

            await game.tap(await game.target({owner: 'HomeScene', tag: 110}));
            await game.waitFor('the bullet shop', (state) => state.layer === 'bulletShop');
            await game.tap(
                await game.target({owner: 'BulletShopLayer', tag: 0, picture: 'ui_btn_buy.png'}));
            const bought =
                await game.waitFor('the purchase', (state) => state.ammo[0] === home.ammo[0] + 1);
            await game.screenshot('bought');
            assert.ok(bought.coins < home.coins, 'the purchase cost nothing');

            await game.reload();
            const reloaded = await game.waitFor('the home scene after a reload', homeShown);
            assert.equal(reloaded.coins, bought.coins);
            assert.deepEqual(reloaded.ammo, bought.ammo);

            await game.page.evaluate(() => navigator.serviceWorker.ready);
            await game.cutNetwork();
            await game.reload();
            const offline = await game.waitFor('the home scene offline', homeShown);
            await game.screenshot('offline');
            assert.equal(offline.coins, bought.coins);
            assert.deepEqual(offline.ammo, bought.ammo);
        } finally {
            await game.close();
        }
    });
});
