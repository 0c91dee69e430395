// Prints the accessibility tree of one running program, as the accessibility bus
// shows it to a screen reader: for every top-level window a line
//   window<TAB>role<TAB>name
// followed by a line for each visible object inside it, depth 1 for the window's own
// children
//   depth<TAB>role<TAB>name
// and, for a text field (role "text"), a fourth column with what it holds.
// Usage: quirvel_atspi_tree PID. Exit 0 when the program was found, 1 when not, 2 on
// a usage or bus error. It must run as a process of its own: the program answers the
// bus from its event loop, which a walker inside it would block.
#include <atspi/atspi.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::string Owned(gchar* text)
{
    std::string value = text ? text : "";
    g_free(text);
    return value;
}

// Tabs and line ends inside a name would break the line format.
std::string Flat(std::string text)
{
    for (char& c : text)
        if (c == '\t' || c == '\n' || c == '\r')
            c = ' ';
    return text;
}

std::string RoleOf(AtspiAccessible* object)
{
    return Owned(atspi_accessible_get_role_name(object, nullptr));
}

std::string NameOf(AtspiAccessible* object)
{
    return Flat(Owned(atspi_accessible_get_name(object, nullptr)));
}

bool IsVisible(AtspiAccessible* object)
{
    AtspiStateSet* states = atspi_accessible_get_state_set(object);
    const bool visible = states && atspi_state_set_contains(states, ATSPI_STATE_VISIBLE);
    if (states)
        g_object_unref(states);
    return visible;
}

// What a text field holds; other objects (a password field too) give nothing.
std::string ContentOf(AtspiAccessible* object, const std::string& role)
{
    if (role != "text")
        return std::string();
    AtspiText* text = atspi_accessible_get_text_iface(object);
    if (!text)
        return std::string();
    std::string content = Flat(Owned(atspi_text_get_text(text, 0, -1, nullptr)));
    g_object_unref(text);
    return "\t" + content;
}

void PrintInside(AtspiAccessible* parent, int depth)
{
    if (depth > 64)
        return;
    const int count = atspi_accessible_get_child_count(parent, nullptr);
    for (int i = 0; i < count; ++i) {
        AtspiAccessible* child = atspi_accessible_get_child_at_index(parent, i, nullptr);
        if (!child)
            continue;
        if (IsVisible(child)) {
            const std::string role = RoleOf(child);
            printf("%d\t%s\t%s%s\n", depth + 1, role.c_str(), NameOf(child).c_str(), ContentOf(child, role).c_str());
            PrintInside(child, depth + 1);
        }
        g_object_unref(child);
    }
}

AtspiAccessible* FindApplication(AtspiAccessible* desktop, guint pid)
{
    const int count = atspi_accessible_get_child_count(desktop, nullptr);
    for (int i = 0; i < count; ++i) {
        AtspiAccessible* app = atspi_accessible_get_child_at_index(desktop, i, nullptr);
        if (app && atspi_accessible_get_process_id(app, nullptr) == pid)
            return app;
        if (app)
            g_object_unref(app);
    }
    return nullptr;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2 || atoi(argv[1]) <= 0) {
        fprintf(stderr, "usage: quirvel_atspi_tree PID\n");
        return 2;
    }
    if (atspi_init() < 0) {
        fprintf(stderr, "quirvel_atspi_tree: no accessibility bus\n");
        return 2;
    }
    AtspiAccessible* desktop = atspi_get_desktop(0);
    AtspiAccessible* app = desktop ? FindApplication(desktop, guint(atoi(argv[1]))) : nullptr;
    if (!app) {
        fprintf(stderr, "quirvel_atspi_tree: program %s is not on the accessibility bus\n", argv[1]);
        return 1;
    }
    const int windows = atspi_accessible_get_child_count(app, nullptr);
    for (int i = 0; i < windows; ++i) {
        AtspiAccessible* window = atspi_accessible_get_child_at_index(app, i, nullptr);
        if (!window)
            continue;
        printf("window\t%s\t%s\n", RoleOf(window).c_str(), NameOf(window).c_str());
        PrintInside(window, 0);
        g_object_unref(window);
    }
    g_object_unref(app);
    g_object_unref(desktop);
    return 0;
}
