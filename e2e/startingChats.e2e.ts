import { expect, test, type Browser } from '@playwright/test';
import {
  befriend,
  conversationRow,
  expectOneDelivered,
  groupConversation,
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

  // Two or three listeners, each with a browser context and a page of their own, sign up and chat.
  test.beforeEach(() => test.slow());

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
    // The new conversation opens with the hands in its message box, and so does an opened one.
    await expect(ana.page.getByRole('textbox', { name: 'Message' })).toBeFocused();

    const hello = unique('from the panel');
    await say(ana.page, hello);
    await expectOneDelivered(ana.page, hello);
    await conversationRow(ben.page, ana.name).click();
    await expectOneDelivered(ben.page, hello);
    await expect(ben.page.getByRole('textbox', { name: 'Message' })).toBeFocused();

    await ana.page.goto('/inbox/new');
    await to.fill('@nobody_by_this_name_at_all');
    await to.press('Enter');
    await expect(ana.page.getByText('No user found for @nobody_by_this_name_at_all')).toBeVisible();
    await expect(ana.page).toHaveURL(/\/inbox\/new$/);
  });

  test('a named group of two friends from the new conversation panel', async ({ browser, baseURL }) => {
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

  test('a friend invited from the group options gets the group with its next message, and one who leaves does not', async ({
    browser,
    baseURL,
  }) => {
    const ana = await chatter(browser, baseURL);
    const ben = await chatter(browser, baseURL);
    const dan = await chatter(browser, baseURL);
    await befriend(ana, dan);
    const name = unique('Changing Crew');
    const groupId = await groupConversation(ana, [ben], name);
    const header = ana.page.locator('.inbox-chat__header');

    await ana.page.goto(`/inbox/${groupId}`);
    await expect(header).toContainText('2 members');
    await dan.page.goto('/inbox');
    await ana.page.getByRole('button', { name: 'Group options' }).click();
    await ana.page.getByRole('button', { name: 'Invite people' }).click();
    await ana.page.getByRole('button', { name: `Invite ${dan.name}` }).click();
    await expect(ana.page.getByRole('button', { name: `Invited ${dan.name}` })).toBeDisabled();
    await ana.page.getByRole('dialog').getByRole('button', { name: 'Back', exact: true }).press('Escape');
    await expect(header).toContainText('3 members');

    const welcome = unique('welcome dan');
    await say(ana.page, welcome);
    const danRow = conversationRow(dan.page, name);
    await expect(danRow).toContainText(welcome);
    await danRow.click();
    await expectOneDelivered(dan.page, welcome);

    const questions: string[] = [];
    ben.page.on('dialog', (dialog) => {
      questions.push(dialog.message());
      void dialog.accept();
    });
    await ben.page.goto(`/inbox/${groupId}`);
    await ben.page.getByRole('button', { name: 'Group options' }).click();
    await ben.page.getByRole('button', { name: 'Leave chat' }).click();
    await expect(ben.page).toHaveURL(/\/inbox$/);
    expect(questions).toEqual(["Leave this group? You won't get new messages from it."]);
    await expect(conversationRow(ben.page, name)).toHaveCount(0);

    const after = unique('after ben left');
    await say(ana.page, after);
    await expectOneDelivered(dan.page, after);
    await expect(conversationRow(ben.page, name)).toHaveCount(0);
    await ben.page.reload();
    await expect(ben.page.getByRole('region', { name: 'Conversations' })).toBeVisible();
    await expect(conversationRow(ben.page, name)).toHaveCount(0);
  });
});
