/** The address of the password reset screen for the listener's email. */
export function changePasswordHref(forgotPasswordPath: string, email: string | null | undefined): string {
  return `${forgotPasswordPath}?email=${encodeURIComponent(email ?? '')}`;
}

/** The volume as shown beside the slider. */
export function volumePercent(volume: number): string {
  return `${Math.round(volume * 100)}%`;
}
