import { expect, test, type APIRequestContext, type Page } from '@playwright/test';
import fs from 'node:fs';
import { fileURLToPath } from 'node:url';
import { demo, newListener, outbox, pathOf } from './support';

// A real picture for the sign-up: the landing photograph the interface ships.
const picturePath = fileURLToPath(new URL('../client/pictures/landing-hero.jpeg', import.meta.url));

/** The newest verification code sent to the address, waiting briefly for the mail to land. */
async function latestCode(request: APIRequestContext, email: string): Promise<string> {
  let code: string | undefined;
  await expect
    .poll(async () => {
      code = (await outbox(request, email)).find((message) => message.kind === 'verify')?.code;
      return code;
    })
    .toMatch(/^\d{6}$/);
  return code!;
}

async function sendCode(page: Page) {
  await page.getByRole('button', { name: 'Send verification code' }).click();
  await expect(page.getByRole('heading', { name: 'Check your email' })).toBeVisible();
}

const unique = `${Date.now().toString(36)}${Math.floor(Math.random() * 1e4)}`;

test.describe('onboarding', () => {
  test('a new listener signs up with a picture, verifies the address and lands on /home with the avatar stored', async ({
    page,
  }) => {
    const email = `listener.${unique}@velko.local`;
    const username = `new_${unique}`;

    await page.goto('/');
    await page.getByRole('link', { name: 'Get started', exact: true }).click();
    await expect(page).toHaveTitle('Sign up · Velko Music');

    await page.getByLabel('Email').fill(`  ${email} `);
    await page.getByLabel('Password', { exact: true }).fill('Secret123');
    await page.getByRole('button', { name: 'Continue' }).click();
    await page.getByRole('button', { name: 'Continue' }).click(); // the default date of birth is 18 years ago

    await page.getByLabel('Username').fill(`New_${unique}!`);
    await expect(page.getByLabel('Username')).toHaveValue(username);
    await expect(page.getByText('Available')).toBeVisible();
    await page.getByRole('button', { name: 'Continue' }).click();

    await page.getByText('Artist', { exact: true }).click();
    await page.getByRole('button', { name: 'Continue' }).click();

    await page.getByLabel('Profile photo').setInputFiles({
      name: 'me.jpeg',
      mimeType: 'image/jpeg',
      buffer: fs.readFileSync(picturePath),
    });
    await expect(page.getByAltText('Chosen profile photo')).toBeVisible();
    await page.getByRole('button', { name: 'Continue' }).click();

    await page.getByRole('checkbox', { name: 'I agree to the Terms and Privacy Policy' }).check();
    const signupRequest = page.waitForRequest('**/api/signup/email/web');
    await page.getByRole('button', { name: 'Create account' }).click();
    await expect(page.getByText('Setting up your profile')).toBeVisible();
    const sent = (await signupRequest).postDataJSON() as Record<string, unknown>;
    expect(sent).toEqual({
      email,
      password: 'Secret123',
      username,
      profileType: 'artist',
      choseAvatar: true,
    });

    // Signed in but unverified: the gate shows the verification screen on /home.
    await expect(page).toHaveURL(/\/home$/);
    await expect(page.getByRole('heading', { name: 'Verify your email' })).toBeVisible();
    await expect(page.getByText(email, { exact: true })).toBeVisible();

    await sendCode(page);
    await expect(page.getByRole('button', { name: /^Resend code in \d+s$/ })).toBeDisabled();
    const code = await latestCode(page.request, email);
    await page.getByLabel('Verification code').fill(`${code.slice(0, 3)} - ${code.slice(3)}`);
    await page.getByRole('button', { name: 'Submit' }).click();
    await expect(page.getByRole('heading', { name: 'Email verified' })).toBeVisible();

    await expect(page.getByRole('heading', { name: 'Email verified' })).toBeHidden();
    await expect(page.getByRole('heading', { name: 'Verify your email' })).toBeHidden();
    expect(await pathOf(page)).toBe('/home');

    const session = (await (await page.request.get('/api/session')).json()) as {
      result: { emailVerified: boolean; user: { username: string; avatarUrl: string | null } };
    };
    expect(session.result.emailVerified).toBe(true);
    expect(session.result.user.username).toBe(username);
    expect(session.result.user.avatarUrl, 'the sign-up picture is stored as the avatar').toBeTruthy();
    const avatar = await page.request.get(session.result.user.avatarUrl!);
    expect(avatar.status()).toBe(200);
    expect(avatar.headers()['content-type']).toContain('image/jpeg');
  });

  test('a wrong code shakes the boxes and clears them', async ({ page }) => {
    const listener = await newListener(page.request, { verified: false });
    await page.goto('/settings');
    await expect(page.getByRole('heading', { name: 'Verify your email' })).toBeVisible();
    expect(await pathOf(page)).toBe('/settings');
    await sendCode(page);

    const code = await latestCode(page.request, listener.email);
    const wrong = code === '000000' ? '111111' : '000000';
    const field = page.getByLabel('Verification code');
    await field.fill(wrong);
    const confirmReply = page.waitForResponse('**/api/email/verify/confirm');
    await field.press('Enter');
    const refusal = (await (await confirmReply).json()) as { error: { code: string; message: string } };
    expect(refusal.error.code).toBe('EMAIL_VERIFY_INVALID_CODE');

    await expect(page.locator('.verify-code')).toHaveAttribute('data-shake', 'true');
    await expect(page.getByRole('alert')).toHaveText(refusal.error.message);
    await expect(field).toHaveValue('');
    await expect(field).toBeFocused();
    await expect(page.locator('.verify-code')).toHaveAttribute('data-shake', 'false');
    await expect(page.getByRole('button', { name: 'Submit' })).toBeDisabled();
  });

  test("log-in with a wrong password shows the service's sentence", async ({ page }) => {
    const direct = await page.request.post('/api/login/email/web', {
      headers: { 'x-requested-via': 'radezuvevad' },
      data: { email: demo.email, password: 'not-the-password-1' },
    });
    expect(direct.status()).toBe(401);
    const sentence = ((await direct.json()) as { error: { message: string } }).error.message;
    expect(sentence).not.toBe('');

    await page.goto('/login');
    await expect(page).toHaveTitle('Log in · Velko Music');
    await page.getByLabel('Email').fill(demo.email);
    await page.getByLabel('Password', { exact: true }).fill('not-the-password-1');
    await page.getByRole('button', { name: 'Log in' }).click();
    await expect(page.getByRole('alert')).toHaveText(sentence);
    expect(await pathOf(page)).toBe('/login');

    await page.getByLabel('Password', { exact: true }).fill(demo.password);
    await page.getByRole('button', { name: 'Log in' }).click();
    await expect(page).toHaveURL(/\/home$/);
  });

  test('the reset flow carries the typed email and ends on the success step', async ({ page, request }) => {
    // An account of its own, signed in on a request context apart from the signed-out page.
    const { email } = await newListener(request);
    await page.goto('/login');
    await page.getByLabel('Email').fill(` ${email}`);
    await page.getByRole('link', { name: 'Forgot password?' }).click();
    await expect(page).toHaveURL(`/forgot-password?email=${encodeURIComponent(email)}`);
    await expect(page).toHaveTitle('Reset password · Velko Music');
    await expect(page.getByPlaceholder('Email')).toHaveValue(email);

    await page.getByRole('button', { name: 'Send reset link' }).click();
    await expect(page.getByRole('heading', { name: 'Check your email' })).toBeVisible();
    await expect(
      page.getByText(
        `If an account exists for ${email}, you'll get a reset link shortly. Open it in your browser to set a new password.`,
      ),
    ).toBeVisible();
    const resets = (await outbox(page.request, email)).filter((mail) => mail.kind === 'reset');
    expect(resets).toHaveLength(1);
    expect(resets[0]!.link).toBeTruthy();
    await page.getByRole('link', { name: 'Back to log in' }).click();
    await expect(page).toHaveURL(/\/login$/);
  });
});
