import { expect, test, type Browser } from '@playwright/test';
import {
  befriend,
  conversationRow,
  expectOneDelivered,
  newChatter,
  openConversationId,
  say,
  type Chatter,
} from './chatters';

/** Text no other journey writes, so that every count below is this journey's own. */
function unique(label: string): string {
  return `${label} ${Date.now().toString(36)}${Math.floor(Math.random() * 1e6).toString(36)}`;
}

const conversationPath = /\/inbox\/(?!new$|requests$)[^/]+$/;

test.describe('conversations started from the interface', () => {
  const chatters: Chatter[] = [];

  test.afterEach(async () => {
    await Promise.all(chatters.splice(0).map((chatter) => chatter.context.close()));
  });

  async function chatter(browser: Browser, baseURL: string | undefined) {
    if (!baseURL) throw new Error('the journeys need a base URL');
    const made = await newChatter(browser, baseURL);
    chatters.push(made);
    return made;
  }

  test("the profile's Message button opens the one direct chat with that listener", async ({
    browser,
    baseURL,
  }) => {
    const ana = await chatter(browser, baseURL);
    const ben = await chatter(browser, baseURL);
    await ben.page.goto('/inbox');

    const profile = `/u/${encodeURIComponent(ben.listener.username)}`;
    await ana.page.goto(profile);
    await ana.page.getByRole('button', { name: 'Message' }).click();
    await expect(ana.page).toHaveURL(conversationPath);
    const conversationId = openConversationId(ana.page);
    await expect(ana.page).toHaveTitle(`${ben.name} · Messages · Velko Music`);

    const hello = unique('from the profile');
    await say(ana.page, hello);
    await expectOneDelivered(ana.page, hello);
    const row = conversationRow(ben.page, ana.name);
    await expect(row).toContainText(hello);
    await row.click();
    await expect(ben.page).toHaveURL(new RegExp(`/inbox/${conversationId}$`));
    await expectOneDelivered(ben.page, hello);

    // A second press lands in the same conversation, with its history.
    await ana.page.goto(profile);
    await ana.page.getByRole('button', { name: 'Message' }).click();
    await expect(ana.page).toHaveURL(new RegExp(`/inbox/${conversationId}$`));
    await expectOneDelivered(ana.page, hello);
  });

  test('a direct chat from the new conversation panel, by @name and Enter', async ({ browser, baseURL }) => {
    const ana = await chatter(browser, baseURL);
    const ben = await chatter(browser, baseURL);
    await ben.page.goto('/inbox');

    await ana.page.goto('/inbox/new');
    await expect(ana.page.getByRole('heading', { name: 'New Message' })).toBeVisible();
    const to = ana.page.getByLabel('To:');
    await to.fill(`@${ben.listener.username}`);
    await to.press('Enter');
    await expect(ana.page).toHaveURL(conversationPath);
    await expect(ana.page).toHaveTitle(`${ben.name} · Messages · Velko Music`);

    const hello = unique('from the panel');
    await say(ana.page, hello);
    await expectOneDelivered(ana.page, hello);
    await conversationRow(ben.page, ana.name).click();
    await expectOneDelivered(ben.page, hello);

    await ana.page.goto('/inbox/new');
    await to.fill('@nobody_by_this_name_at_all');
    await to.press('Enter');
    await expect(ana.page.getByText('No user found for @nobody_by_this_name_at_all')).toBeVisible();
    await expect(ana.page).toHaveURL(/\/inbox\/new$/);
  });

  test('a named group of two friends from the new conversation panel', async ({ browser, baseURL }) => {
    // Three listeners, each with a browser context and a page of their own.
    test.slow();
    const ana = await chatter(browser, baseURL);
    const ben = await chatter(browser, baseURL);
    const cleo = await chatter(browser, baseURL);
    await befriend(ana, ben);
    await befriend(ana, cleo);
    await ben.page.goto('/inbox');
    await cleo.page.goto('/inbox');

    await ana.page.goto('/inbox/new');
    await ana.page.getByRole('tab', { name: 'Group' }).click();
    await expect(ana.page.getByRole('heading', { name: 'New Group' })).toBeVisible();
    const name = unique('Panel Crew');
    await ana.page.getByLabel('Group name').fill(name);
    const friends = ana.page.getByRole('region', { name: 'Friends' });
    for (const friend of [ben, cleo])
      await friends.getByRole('button', { name: new RegExp(`@${friend.listener.username}`) }).click();
    await expect(ana.page.getByText('2 selected')).toBeVisible();
    await ana.page.getByRole('button', { name: 'Create group' }).click();
    await expect(ana.page).toHaveURL(conversationPath);
    await expect(ana.page).toHaveTitle(`${name} · Messages · Velko Music`);
    await expect(ana.page.locator('.inbox-chat__header')).toContainText('3 members');

    const hello = unique('hello crew');
    await say(ana.page, hello);
    await expectOneDelivered(ana.page, hello);
    for (const member of [ben, cleo]) {
      const row = conversationRow(member.page, name);
      await expect(row).toContainText(hello);
      await row.click();
      await expectOneDelivered(member.page, hello);
    }
  });
});
