"""The phone's threads: news to read, and the posts that quest steps wait for an answer to."""

QUEST_POST, NEWS_POST = "1", "2"
UNANSWERED = -1


def open_thread(player, key, thread_id, post_type=QUEST_POST):
    """The key is "quest-type-step". A thread that is open already stays as it is."""
    started = player.now - player.world.threads[thread_id]["minutesAgo"] * 60
    opened = {"type": post_type, "thread": thread_id, "started": started, "Choice": UNANSWERED, "Time": 0}
    player["threads"].setdefault(key, opened)


def open_news(player):
    news = [thread_id for thread_id, thread in player.world.threads.items() if "answers" not in thread]
    for number, thread_id in enumerate(news, 1):
        open_thread(player, f"0-0-{number}", thread_id, NEWS_POST)


def _content(thread, started):
    replies = "_".join(f"{{{minutes}}}{text}" for minutes, text in thread["replies"])
    answers = "_".join(map(str, thread.get("answers", [])))
    return f"{started}|{thread['title']}_{thread['body']}|{replies}|{answers}"


def list_posts(player, request):
    posts = {QUEST_POST: {}, NEWS_POST: {}}
    for key, opened in player["threads"].items():
        content = _content(player.world.threads[opened["thread"]], opened["started"])
        posts[opened["type"]][key] = {"Content": content, "Choice": opened["Choice"], "Time": opened["Time"]}
    return {"posts": posts}
