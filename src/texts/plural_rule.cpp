/*
 * Turns the plural expression of a header into a tree once, then evaluates that tree for each
 * count. Parser works by recursive descent: choice() is the entry, and each level calls the next
 * tighter one down to primary(), which comes back to choice() for brackets. A null Node means
 * failure and is handed up through the levels, while the reason waits in Parser::error. Truth
 * values are plain numbers, 0 or 1, so a comparison can itself be the form index.
 */
#include "texts/plural_rule.h"

#include <cctype>
#include <cstdlib>

namespace arkenta {

struct PluralNode {
  // '#' a number, 'n' the count, '!' not, '?' choice, else a binary operator
  // ("==", "&&", "%", ...).
  std::string op;
  unsigned long number = 0;
  // '!' uses only a, a binary operator a and b, and '?' all three as test, yes and no. Nodes are
  // const once linked, so copies of a PluralRule can share one tree.
  std::shared_ptr<const PluralNode> a, b, c;
};

namespace {

using Node = std::shared_ptr<const PluralNode>;

struct Parser {
  // Held by reference: the string must outlive the parser and stay unchanged while it runs.
  const std::string& s;
  size_t at = 0;
  std::string error;

  void skip_space() {
    while (at < s.size() && std::isspace(static_cast<unsigned char>(s[at])))
      ++at;
  }
  // Moves past the token only on a match, though spaces are skipped either way.
  bool take(const char* token) {
    skip_space();
    const std::string t = token;
    if (s.compare(at, t.size(), t) != 0) return false;
    // "<" is not "<=", "!" is not "!=".
    if (t.size() == 1 && at + 1 < s.size() && s[at + 1] == '=' &&
        (t == "<" || t == ">" || t == "!"))
      return false;
    at += t.size();
    return true;
  }
  Node fail(const std::string& why) {
    if (error.empty()) error = why + " at character " + std::to_string(at + 1);
    return nullptr;
  }
  static Node make(const std::string& op, Node a, Node b, Node c = nullptr) {
    auto node = std::make_shared<PluralNode>();
    node->op = op;
    node->a = a;
    node->b = b;
    node->c = c;
    return node;
  }

  Node primary() {
    skip_space();
    if (take("(")) {
      Node inner = choice();
      if (!take(")")) return fail("a missing )");
      return inner;
    }
    if (take("!")) {
      Node inner = primary();
      return inner ? make("!", inner, nullptr) : nullptr;
    }
    if (at < s.size() && s[at] == 'n') {
      ++at;
      return make("n", nullptr, nullptr);
    }
    if (at < s.size() && std::isdigit(static_cast<unsigned char>(s[at]))) {
      auto node = std::make_shared<PluralNode>();
      node->op = "#";
      node->number = std::strtoul(s.c_str() + at, nullptr, 10);
      while (at < s.size() && std::isdigit(static_cast<unsigned char>(s[at])))
        ++at;
      return node;
    }
    return fail("n, a number or ( expected");
  }

  // One level of left-associative binary operators, tried in order.
  template <typename Next>
  Node binary(std::initializer_list<const char*> ops, Next next) {
    Node left = (this->*next)();
    // Each round makes the tree so far the left operand, so "n-1-1" is read as (n-1)-1.
    while (left) {
      const char* found = nullptr;
      for (const char* op : ops)
        if (take(op)) {
          found = op;
          break;
        }
      if (found == nullptr) break;
      Node right = (this->*next)();
      if (!right) return nullptr;
      left = make(found, left, right);
    }
    return left;
  }
  Node product() { return binary({"*", "/", "%"}, &Parser::primary); }
  Node sum() { return binary({"+", "-"}, &Parser::product); }
  Node relation() { return binary({"<=", ">=", "<", ">"}, &Parser::sum); }
  Node equality() { return binary({"==", "!="}, &Parser::relation); }
  Node both() { return binary({"&&"}, &Parser::equality); }
  Node either() { return binary({"||"}, &Parser::both); }
  Node choice() {
    Node test = either();
    if (!test || !take("?")) return test;
    // Both branches go back to choice(), so a choice after the colon groups to the right: "n==1 ?
    // 0 : n==2 ? 1 : 2" gives form 1 for n = 2.
    Node yes = choice();
    if (!yes) return nullptr;
    if (!take(":")) return fail("a missing :");
    Node no = choice();
    return no ? make("?", test, yes, no) : nullptr;
  }
};

unsigned long evaluate(const PluralNode& e, unsigned long n) {
  const std::string& op = e.op;
  if (op == "#") return e.number;
  if (op == "n") return n;
  if (op == "!") return !evaluate(*e.a, n);
  if (op == "?")
    return evaluate(*e.a, n) ? evaluate(*e.b, n) : evaluate(*e.c, n);
  // Both sides are computed even for && and ||, which is harmless because a zero divisor yields 0.
  // For n = 21, "n%10==1 && n%100!=11" compares 1 with 1 and 21 with 11, and gives 1.
  const unsigned long a = evaluate(*e.a, n);
  const unsigned long b = evaluate(*e.b, n);
  if (op == "*") return a * b;
  // A division by zero in a translator's rule gives the first form.
  if (op == "/") return b == 0 ? 0 : a / b;
  if (op == "%") return b == 0 ? 0 : a % b;
  if (op == "+") return a + b;
  if (op == "-") return a - b;
  if (op == "<=") return a <= b;
  if (op == ">=") return a >= b;
  if (op == "<") return a < b;
  if (op == ">") return a > b;
  if (op == "==") return a == b;
  if (op == "!=") return a != b;
  if (op == "&&") return a && b;
  return a || b;  // "||"
}

}  // namespace

bool parse_plural_rule(const std::string& header, PluralRule* rule,
                       std::string* error) {
  const size_t count_at = header.find("nplurals=");
  const size_t rule_at =
      header.find("plural=", count_at == std::string::npos ? 0 : count_at + 9);
  if (count_at == std::string::npos || rule_at == std::string::npos) {
    *error = "Plural-Forms needs nplurals= and plural=";
    return false;
  }
  const int count = std::atoi(header.c_str() + count_at + 9);
  if (count < 1 || count > 6) {
    *error = "nplurals must be 1 to 6";
    return false;
  }
  std::string expression = header.substr(rule_at + 7);
  const size_t end = expression.find(';');
  if (end != std::string::npos) expression.erase(end);
  Parser parser{expression, 0, ""};
  Node root = parser.choice();
  parser.skip_space();
  // choice() stops at the first thing it cannot use, so leftover text, such as the 1 in "n 1", has
  // to be made a failure here.
  if (root && parser.at != expression.size())
    root = parser.fail("an unexpected character");
  if (!root) {
    *error = "plural=" + expression + ": " + parser.error;
    return false;
  }
  // Written only after everything has parsed, so a failed call leaves the caller's rule as it was.
  rule->form_count = count;
  rule->expression = root;
  return true;
}

int plural_form(const PluralRule& rule, unsigned long n) {
  // Subtraction wraps: "n-2" for n = 1 is the largest unsigned long, which the range check below
  // turns into form 0.
  const unsigned long form =
      rule.expression ? evaluate(*rule.expression, n) : (n != 1 ? 1 : 0);
  return form < static_cast<unsigned long>(rule.form_count)
             ? static_cast<int>(form)
             : 0;
}

}  // namespace arkenta
