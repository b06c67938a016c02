import { Link } from 'react-router';
import { sizeArtwork } from '../../api/display';
import { needsSeparator, separatorTime } from '../records/messageTimes';
import type { AttachmentView, MessageView } from '../records/messageView';
import { attachmentLink } from './attachmentLink';
import { ArtworkPlaceholder } from '../../ui/ArtworkPlaceholder';

const CARD_ART_SIZE = 120;

function CardBody({ attachment }: { attachment: AttachmentView }) {
  const art = sizeArtwork(attachment.imageUrl, CARD_ART_SIZE);
  return (
    <>
      {art ? (
        <img className="inbox-card__art" src={art} alt="" />
      ) : (
        <ArtworkPlaceholder className="inbox-card__art" glyph={attachment.kind === 'profile' ? '◎' : '♪'} />
      )}
      <span className="inbox-card__text">
        <span className="inbox-card__title">{attachment.title}</span>
        {attachment.subtitle && <span className="inbox-card__subtitle">{attachment.subtitle}</span>}
      </span>
    </>
  );
}

export function AttachmentCard({ attachment }: { attachment: AttachmentView }) {
  const link = attachmentLink(attachment);
  if (link?.kind === 'inside') {
    return (
      <Link className="inbox-card" to={link.to}>
        <CardBody attachment={attachment} />
      </Link>
    );
  }
  if (link?.kind === 'outside') {
    return (
      <a className="inbox-card" href={link.href} target="_blank" rel="noopener noreferrer">
        <CardBody attachment={attachment} />
      </a>
    );
  }
  return (
    <div className="inbox-card">
      <CardBody attachment={attachment} />
    </div>
  );
}

function Content({ message }: { message: MessageView }) {
  const attachment = message.attachment;
  const caption = message.caption && <p className="inbox-caption">{message.caption}</p>;
  if (attachment?.kind === 'gif' && attachment.gifUrl) {
    return (
      <>
        <img
          className="inbox-gif"
          src={attachment.gifUrl}
          alt="GIF"
          width={attachment.gifWidth ?? undefined}
          height={attachment.gifHeight ?? undefined}
        />
        {caption}
      </>
    );
  }
  if (attachment) {
    return (
      <>
        <AttachmentCard attachment={attachment} />
        {caption}
      </>
    );
  }
  return <p className="inbox-bubble__text">{message.text ?? ' '}</p>;
}

interface MessageRowProps {
  message: MessageView;
  previous: MessageView | null;
  isGroup: boolean;
}

export function MessageRow({ message, previous, isGroup }: MessageRowProps) {
  const separator = previous !== null && needsSeparator(previous.createdAt, message.createdAt);
  const showSender =
    isGroup && !message.isMine && (previous === null || previous.senderId !== message.senderId);
  return (
    <>
      {separator && (
        <p className="inbox-separator" role="separator">
          {separatorTime(message.createdAt)}
        </p>
      )}
      <div
        className={`inbox-message${message.isMine ? ' inbox-message--mine' : ''}`}
        data-message-id={message.id}
      >
        {showSender && <span className="inbox-message__sender">{message.senderName}</span>}
        <div
          className={`inbox-bubble${message.isSending ? ' inbox-bubble--sending' : ''}`}
          title={message.timestamp}
        >
          <Content message={message} />
        </div>
        {message.readReceiptLabel && <span className="inbox-receipt">{message.readReceiptLabel}</span>}
      </div>
    </>
  );
}
