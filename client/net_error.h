// Socket error codes and their texts. The transport keeps socket errors as the codes of
// the classic socket table (10061 connection refused, 10048 address in use …) so that
// retries and messages do not depend on the platform's errno numbers; the two mapping
// functions turn errno and getaddrinfo failures into those codes.
#pragma once

// Below 10000: the system's text for that errno ("unknown error" when it has none).
// From 10000 on: the socket table, else "unknown winsock error". Valid until the next
// call on the same thread.
const char* net_error_text(int code);

// The socket table's code for an errno value; an errno without one is returned as it is.
int net_error_from_errno(int errnum);

// The socket table's code for a getaddrinfo failure (EAI_*): 11001 host not found,
// 11002 try again, 11003 non-recoverable; EAI_SYSTEM maps the current errno.
int net_error_from_gai(int gai_error);
