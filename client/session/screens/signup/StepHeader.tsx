/** Heading and one line of text at the top of a sign-up step. */
export function StepHeader({ heading, text }: { heading: string; text: string }) {
  return (
    <>
      <h1 className="onb-heading">{heading}</h1>
      <p className="onb-text">{text}</p>
    </>
  );
}
